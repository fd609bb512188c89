#pragma once

#include <QString>
#include <variant>

#include "LLM/CleanupEvent.h"
#include "Support/ZemError.h"

namespace halvoro {

// What one cleanup event means for its consumer.
struct CleanupEventAction {
    struct AppendToken {
        QString text;
        bool operator==(const AppendToken&) const = default;
    };
    struct Inject {
        QString text;
        bool operator==(const Inject&) const = default;
    };
    struct SurfaceError {
        ZemError error;
        bool operator==(const SurfaceError&) const = default;
    };
    struct HideEmpty {
        bool operator==(const HideEmpty&) const = default;
    };

    std::variant<AppendToken, Inject, SurfaceError, HideEmpty> value;

    bool operator==(const CleanupEventAction&) const = default;

    // A cut answer is never inserted: its start alone would be wrong text in the user's
    // document, while an error leaves the user free to try again.
    static CleanupEventAction from(const CleanupEvent& event);
};

}  // namespace halvoro
