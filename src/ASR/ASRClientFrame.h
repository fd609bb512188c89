#pragma once

#include <QString>
#include <QStringList>
#include <variant>

namespace halvoro {

// A control frame the client sends on the recognition connection.
struct ASRClientFrame {
    struct Start {
        QStringList languageHints;
        QStringList dictionary;
        bool operator==(const Start&) const = default;
    };
    struct Voiced {
        bool operator==(const Voiced&) const = default;
    };
    struct End {
        bool operator==(const End&) const = default;
    };

    std::variant<Start, Voiced, End> value;

    bool operator==(const ASRClientFrame&) const = default;

    // Compact JSON object; a start frame always carries both arrays, also when empty.
    // Key order is not part of the protocol.
    QString jsonText() const;
};

}  // namespace halvoro
