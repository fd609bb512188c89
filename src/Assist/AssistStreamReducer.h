#pragma once

#include <QString>
#include <variant>

#include "Assist/AssistEvent.h"
#include "LLM/CappedAnswer.h"

namespace halvoro {

// Folds the server's events of one assistant response: keeps the answer's text, up to the
// answer cap, and says, per event, whether to pass something on, to end the run, or to skip
// it. Belongs to the one run that reads the response.
struct AssistStreamReducer {
    struct Emit {
        AssistEvent event;
        bool operator==(const Emit&) const = default;
    };
    struct Finish {
        AssistEvent event;
        bool operator==(const Finish&) const = default;
    };
    struct Ignore {
        bool operator==(const Ignore&) const = default;
    };
    // A token took the answer past the cap: pass `token` on (what the answer passes on of
    // it), then `done` with the kept text, and end the run without reading further.
    struct CutOff {
        AssistEvent token;
        AssistEvent done;
        bool operator==(const CutOff&) const = default;
    };
    struct Step {
        std::variant<Emit, Finish, Ignore, CutOff> value;
        bool operator==(const Step&) const = default;
    };

    // The answer's text and its characters, counted token by token: counting a long answer
    // at its end would hold the main thread.
    CappedAnswer answer;

    // Decides by the event name alone; only "token" changes `answer`.
    Step reduce(const QString& name, const QString& data);

    static ZemError badPayloadError(const QString& data);
};

}  // namespace halvoro
