#include "App/SoundSourceWatcher.h"

#include <pulse/context.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

namespace halvoro {

struct SoundSourceWatcher::Callbacks {
    static void state(pa_context* context, void* userdata) {
        auto* self = static_cast<SoundSourceWatcher*>(userdata);
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY) {
            pa_context_set_subscribe_callback(context, &Callbacks::event, self);
            if (pa_operation* op = pa_context_subscribe(
                    context,
                    static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SOURCE |
                                                        PA_SUBSCRIPTION_MASK_SERVER),
                    nullptr, nullptr)) {
                pa_operation_unref(op);
            }
            ++self->changes_;
            self->connected_ = true;
        } else if (!PA_CONTEXT_IS_GOOD(state)) {
            self->connected_ = false;
            ++self->changes_;
        }
    }

    static void event(pa_context*, pa_subscription_event_type_t, std::uint32_t, void* userdata) {
        ++static_cast<SoundSourceWatcher*>(userdata)->changes_;
    }
};

SoundSourceWatcher::SoundSourceWatcher() {
    loop_ = pa_threaded_mainloop_new();
    if (loop_ == nullptr) {
        return;
    }
    pulse_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Halvoro input changes");
    if (pulse_ != nullptr) {
        pa_context_set_state_callback(pulse_, &Callbacks::state, this);
        if (pa_context_connect(pulse_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            pa_context_unref(pulse_);
            pulse_ = nullptr;
        }
    }
    if (pulse_ == nullptr || pa_threaded_mainloop_start(loop_) < 0) {
        if (pulse_ != nullptr) {
            pa_context_unref(pulse_);
            pulse_ = nullptr;
        }
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }
}

SoundSourceWatcher::~SoundSourceWatcher() {
    if (loop_ == nullptr) {
        return;
    }
    pa_threaded_mainloop_lock(loop_);
    pa_context_set_state_callback(pulse_, nullptr, nullptr);
    pa_context_set_subscribe_callback(pulse_, nullptr, nullptr);
    pa_context_disconnect(pulse_);
    pa_context_unref(pulse_);
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

std::optional<std::uint64_t> SoundSourceWatcher::changes() const {
    // Read before the flag: a change between the two only makes the count look newer.
    const std::uint64_t count = changes_.load();
    if (!connected_.load()) {
        return std::nullopt;
    }
    return count;
}

}  // namespace halvoro
