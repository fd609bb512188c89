#pragma once

#include <QString>
#include <variant>

namespace halvoro {

// Whether a finished text is something to insert. Empty after trimming, or exactly the
// backend's sentinel after trimming, means nothing to insert; otherwise the text is
// inserted as received, untrimmed.
struct CleanupOutcome {
    static inline const QString emptySentinel = QStringLiteral("<EMPTY>");

    struct Inject {
        QString text;
        bool operator==(const Inject&) const = default;
    };
    struct Empty {
        bool operator==(const Empty&) const = default;
    };

    std::variant<Inject, Empty> value;

    bool operator==(const CleanupOutcome&) const = default;

    static CleanupOutcome from(const QString& fullText);
    bool isEmpty() const { return std::holds_alternative<Empty>(value); }
};

}  // namespace halvoro
