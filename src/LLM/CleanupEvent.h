#pragma once

#include <QString>
#include <variant>

#include "Support/ZemError.h"

namespace halvoro {

// One event of a cleanup stream: any number of tokens, then one `Done` or `Error`
// (absent only when the consumer cancelled).
struct CleanupEvent {
    struct Token {
        QString text;  // this piece only
        bool operator==(const Token&) const = default;
    };
    struct Done {
        // Every token of the run joined, never the server's text; for a cut answer, what
        // was kept of it.
        QString fullText;
        // The answer went past the cap: the client stopped reading, and `fullText` holds
        // only its start.
        bool cut = false;
        bool operator==(const Done&) const = default;
    };
    struct Error {
        ZemError error;
        bool operator==(const Error&) const = default;
    };

    std::variant<Token, Done, Error> value;

    bool operator==(const CleanupEvent&) const = default;

    bool isTerminal() const { return !std::holds_alternative<Token>(value); }
};

}  // namespace halvoro
