#pragma once

#include <QString>
#include <variant>

#include "Assist/AssistMode.h"
#include "Assist/AssistRoute.h"

namespace halvoro {

// What the consumer does with a finished assistant text.
struct AssistDoneAction {
    struct Inject {
        QString text;  // as received, untrimmed
        bool operator==(const Inject&) const = default;
    };
    struct NothingToInsert {
        bool operator==(const NothingToInsert&) const = default;
    };
    struct HideEmpty {
        bool operator==(const HideEmpty&) const = default;
    };
    struct DisplayAnswer {
        bool operator==(const DisplayAnswer&) const = default;
    };
    struct EmptyAnswer {
        bool operator==(const EmptyAnswer&) const = default;
    };

    std::variant<Inject, NothingToInsert, HideEmpty, DisplayAnswer, EmptyAnswer> value;

    bool operator==(const AssistDoneAction&) const = default;

    // "Empty" is the cleanup outcome's rule: blank after trimming, or the sentinel.
    static AssistDoneAction make(AssistMode mode, AssistRoute route, const QString& fullText);
};

}  // namespace halvoro
