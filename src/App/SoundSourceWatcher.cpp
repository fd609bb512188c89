/*
 * Keeps a libpulse connection on its own thread and turns its state changes and its source and
 * server events into an atomic counter and an atomic connected flag. changes() reads both from any
 * thread, so a caller can tell whether an earlier reading of the inputs still holds.
 */
#include "App/SoundSourceWatcher.h"

#include <pulse/context.h>
#include <pulse/subscribe.h>

namespace halvoro {

struct SoundSourceWatcher::Callbacks {
    static void state(pa_context* context, void* userdata) {
        auto* self = static_cast<SoundSourceWatcher*>(userdata);
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY) {
            // The callback is registered before subscribing, so events from the subscription reach
            // event().
            pa_context_set_subscribe_callback(context, &Callbacks::event, self);
            if (pa_operation* op = pa_context_subscribe(
                    context,
                    static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SOURCE |
                                                        PA_SUBSCRIPTION_MASK_SERVER),
                    nullptr, nullptr)) {
                // The subscribe result is not awaited; only the operation's reference is dropped.
                pa_operation_unref(op);
            }
            // A new connection counts as a change: readings taken before it no longer match.
            ++self->changes_;
            self->connected_ = true;
        } else if (!PA_CONTEXT_IS_GOOD(state)) {
            // A failed or ended context clears the flag, so changes() returns nullopt instead of
            // an old count.
            self->connected_ = false;
            ++self->changes_;
        }
    }

    static void event(pa_context*, pa_subscription_event_type_t, std::uint32_t, void* userdata) {
        ++static_cast<SoundSourceWatcher*>(userdata)->changes_;
    }
};

SoundSourceWatcher::SoundSourceWatcher()
    : pulse_("Halvoro input changes", &Callbacks::state, this) {}

SoundSourceWatcher::~SoundSourceWatcher() = default;

std::optional<std::uint64_t> SoundSourceWatcher::changes() const {
    // Read before the flag: a change between the two only makes the count look newer.
    const std::uint64_t count = changes_.load();
    if (!connected_.load()) {
        return std::nullopt;
    }
    return count;
}

}  // namespace halvoro
