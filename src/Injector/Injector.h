#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "Injector/InjectionOutcome.h"
#include "Injector/InjectionStop.h"

namespace halvoro {

// Puts a text at the cursor of the front application.
//
// Both calls block the calling thread until the outcome is known (a few hundred
// milliseconds), so they must never run on the main thread. `stop` is the calling
// task's cancellation and the quit; how far each reaches is stated by each implementation.
class Injector {
  public:
    virtual ~Injector() = default;

    virtual InjectionOutcome inject(const QString& text, InjectionStop stop) = 0;

    // `replacedLength`: characters (grapheme clusters) of the selection this text
    // replaces. The default ignores it and injects as usual.
    virtual InjectionOutcome injectReplacing(const QString& text,
                                             std::optional<std::int64_t> replacedLength,
                                             InjectionStop stop) {
        (void)replacedLength;
        return inject(text, std::move(stop));
    }
};

}  // namespace halvoro
