#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

#include "Support/ZemError.h"

namespace halvoro {

// Identifies one recognition exchange (one dictation). `ProxyWebSocketASR::start`
// hands out a new one each time; 0 is never used.
using ASRExchangeId = std::uint64_t;

// What the recognition client reports to its owner, tagged with the exchange it
// belongs to so that the owner can drop events of an exchange it has cancelled.
struct ASREvent {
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
        ZemError error;
        bool operator==(const Error&) const = default;
    };
    struct Done {
        bool operator==(const Done&) const = default;
    };
    using Payload = std::variant<Partial, Final, Error, Done>;

    ASRExchangeId exchange = 0;
    Payload payload;

    bool operator==(const ASREvent&) const = default;

    // `error` and `done` end an exchange; nothing of it follows them.
    bool isTerminal() const;
};

}  // namespace halvoro
