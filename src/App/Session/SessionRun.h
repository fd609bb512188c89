#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

#include "Assist/AssistMode.h"
#include "Assist/AssistRoute.h"
#include "Assist/AssistRouteTracker.h"
#include "LLM/Cancellable.h"

namespace halvoro {

enum class StreamKind { cleanup, assist };

// One cleanup or assistant run, or an answer insert from the panel.
struct SessionRun {
    std::uint64_t generation = 0;
    StreamKind kind = StreamKind::cleanup;
    std::unique_ptr<Cancellable> stream;
    std::stop_source stop;
    bool cancelled = false;
    QString accumulated;
    // Assistant runs.
    AssistMode mode = AssistMode::ask;
    std::optional<AssistRouteTracker> routeTracker;
    // The route in force, set when the tracker fixes one.
    std::optional<AssistRoute> route;
    bool hadFirstToken = false;

    void cancel() {
        cancelled = true;
        stop.request_stop();
        if (stream) {
            stream->cancel();
        }
    }
};

}  // namespace halvoro
