#pragma once

#include <QString>
#include <variant>

#include "Assist/AssistEvent.h"
#include "Assist/AssistMode.h"
#include "Assist/AssistRoute.h"
#include "Support/ZemError.h"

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
    // A text to insert that was cut at the answer cap: nothing is inserted.
    struct SurfaceError {
        ZemError error;
        bool operator==(const SurfaceError&) const = default;
    };

    std::variant<Inject, NothingToInsert, HideEmpty, DisplayAnswer, EmptyAnswer, SurfaceError>
        value;

    bool operator==(const AssistDoneAction&) const = default;

    // "Empty" is the cleanup outcome's rule: blank after trimming, or the sentinel. A cut
    // answer is shown as far as it was kept, but never inserted: its start alone would be
    // wrong text in the user's document, while an error leaves the user free to try again.
    static AssistDoneAction make(AssistMode mode, AssistRoute route, const AssistEvent::Done& done);
};

}  // namespace halvoro
