#pragma once

#include <QString>
#include <variant>

#include "Assist/AssistEvent.h"
#include "Support/Graphemes.h"

namespace halvoro {

// Folds the server's events of one assistant response: keeps the answer's text and says,
// per event, whether to pass something on, to end the run, or to skip it. Belongs to the
// one run that reads the response.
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
    struct Step {
        std::variant<Emit, Finish, Ignore> value;
        bool operator==(const Step&) const = default;
    };

    QString fullText;
    // The characters of `fullText`, counted token by token: counting a megabyte-long answer
    // at its end would hold the main thread.
    Graphemes::Tally fullTextLength;

    // Decides by the event name alone; only "token" changes `fullText`.
    Step reduce(const QString& name, const QString& data);

    static ZemError badPayloadError(const QString& data);
};

}  // namespace halvoro
