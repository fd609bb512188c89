/*
 * Reads the server's default source on libpulse's thread each time the connection becomes ready
 * and each time a server event arrives. The name is stored under a mutex, and only when it differs
 * is onChange_ posted to the owning thread through context_.
 */
#include "AudioEngine/PulseDefaultInputWatcher.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/subscribe.h>

#include "Support/MainThread.h"

namespace halvoro {

struct PulseDefaultInputWatcher::Callbacks {
    static void state(pa_context* context, void* userdata) {
        auto* self = static_cast<PulseDefaultInputWatcher*>(userdata);
        if (pa_context_get_state(context) != PA_CONTEXT_READY) {
            return;
        }
        // Subscribes to the server facility only, so sink and source events never arrive here; a
        // new default shows up as a server change.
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
    : onChange_(std::move(onChange)), pulse_("Halvoro input watcher", &Callbacks::state, this) {}

PulseDefaultInputWatcher::~PulseDefaultInputWatcher() = default;

QByteArray PulseDefaultInputWatcher::current() const {
    const std::lock_guard lock(mutex_);
    return current_;
}

void PulseDefaultInputWatcher::askServerInfo() {
    if (pa_operation* op = pa_context_get_server_info(pulse_.context(), &Callbacks::info, this)) {
        pa_operation_unref(op);
    }
}

void PulseDefaultInputWatcher::learn(const char* defaultSource) {
    // A null default source is stored as an empty name, the same value current() reports before
    // anything is known.
    const QByteArray name(defaultSource != nullptr ? defaultSource : "");
    {
        const std::lock_guard lock(mutex_);
        if (name == current_) {
            return;
        }
        current_ = name;
    }
    // onChange_ runs later on the thread that owns context_, not with libpulse's loop locked, and
    // can read the new name through current().
    postTo(&context_, [this] { onChange_(); });
}

}  // namespace halvoro
