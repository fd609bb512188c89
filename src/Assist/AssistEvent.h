#pragma once

#include <QString>
#include <variant>

#include "Assist/AssistDisposition.h"
#include "Support/ZemError.h"

namespace halvoro {

// One event of an assistant stream: meta, token and heartbeat events in the server's
// order, then one `Done` or `Error` (absent only when the consumer cancelled).
struct AssistEvent {
    struct Meta {
        AssistDisposition disposition;
        bool operator==(const Meta&) const = default;
    };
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
    struct Heartbeat {
        bool operator==(const Heartbeat&) const = default;
    };

    std::variant<Meta, Token, Done, Error, Heartbeat> value;

    bool operator==(const AssistEvent&) const = default;

    bool isTerminal() const {
        return std::holds_alternative<Done>(value) || std::holds_alternative<Error>(value);
    }
};

}  // namespace halvoro
