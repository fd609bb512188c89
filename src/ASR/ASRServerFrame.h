#pragma once

#include <QByteArray>
#include <QString>
#include <expected>
#include <optional>
#include <variant>

namespace halvoro {

// A frame the client accepts from the recognition service.
struct ASRServerFrame {
    struct Partial {
        QString text;
        std::optional<QString> language;
        bool operator==(const Partial&) const = default;
    };
    struct Final {
        QString text;
        std::optional<QString> language;
        bool operator==(const Final&) const = default;
    };
    struct Error {
        QString code;
        QString message;
        bool operator==(const Error&) const = default;
    };
    struct Done {
        bool operator==(const Done&) const = default;
    };

    std::variant<Partial, Final, Error, Done> value;

    bool operator==(const ASRServerFrame&) const = default;

    // Decodes one JSON text frame. Unused and unknown keys are ignored; a missing or
    // mistyped required field, or an unknown "type", fails with a description.
    static std::expected<ASRServerFrame, QString> decode(const QByteArray& json);
};

}  // namespace halvoro
