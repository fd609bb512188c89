#include "AudioEngine/PulseDefaultInputWatcher.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

#include "Support/MainThread.h"

namespace halvoro {

struct PulseDefaultInputWatcher::Callbacks {
    static void state(pa_context* context, void* userdata) {
        auto* self = static_cast<PulseDefaultInputWatcher*>(userdata);
        if (pa_context_get_state(context) != PA_CONTEXT_READY) {
            return;
        }
        pa_context_set_subscribe_callback(context, &Callbacks::event, self);
        if (pa_operation* op =
                pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr)) {
            pa_operation_unref(op);
        }
        self->askServerInfo();
    }

    static void event(pa_context*, pa_subscription_event_type_t type, std::uint32_t,
                      void* userdata) {
        if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SERVER) {
            static_cast<PulseDefaultInputWatcher*>(userdata)->askServerInfo();
        }
    }

    static void info(pa_context*, const pa_server_info* info, void* userdata) {
        if (info != nullptr) {
            static_cast<PulseDefaultInputWatcher*>(userdata)->learn(info->default_source_name);
        }
    }
};

PulseDefaultInputWatcher::PulseDefaultInputWatcher(std::function<void()> onChange)
    : onChange_(std::move(onChange)) {
    loop_ = pa_threaded_mainloop_new();
    if (loop_ == nullptr) {
        return;
    }
    pulse_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Halvoro input watcher");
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

PulseDefaultInputWatcher::~PulseDefaultInputWatcher() {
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

QByteArray PulseDefaultInputWatcher::current() const {
    const std::lock_guard lock(mutex_);
    return current_;
}

void PulseDefaultInputWatcher::askServerInfo() {
    if (pa_operation* op = pa_context_get_server_info(pulse_, &Callbacks::info, this)) {
        pa_operation_unref(op);
    }
}

void PulseDefaultInputWatcher::learn(const char* defaultSource) {
    const QByteArray name(defaultSource != nullptr ? defaultSource : "");
    {
        const std::lock_guard lock(mutex_);
        if (name == current_) {
            return;
        }
        current_ = name;
    }
    postTo(&context_, [this] { onChange_(); });
}

}  // namespace halvoro
