/*
 * Starts libpulse's threaded loop with one context connecting to the default server; any failed
 * step leaves both pointers null, which the destructor reads as nothing to undo.
 */
#include "AudioEngine/PulseConnectionThread.h"

#include <pulse/context.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

namespace halvoro {

PulseConnectionThread::PulseConnectionThread(const char* name, StateCallback onState,
                                             void* userdata) {
    loop_ = pa_threaded_mainloop_new();
    if (loop_ == nullptr) {
        return;
    }
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), name);
    if (context_ != nullptr) {
        pa_context_set_state_callback(context_, onState, userdata);
        // A refused connect leaves no context, which the check below then turns into a freed loop
        // as well.
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            pa_context_unref(context_);
            context_ = nullptr;
        }
    }
    if (context_ == nullptr || pa_threaded_mainloop_start(loop_) < 0) {
        if (context_ != nullptr) {
            pa_context_unref(context_);
            context_ = nullptr;
        }
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }
}

PulseConnectionThread::~PulseConnectionThread() {
    if (loop_ == nullptr) {
        return;
    }
    // Callbacks are cleared under the loop lock, so one already running finishes first and none
    // start after; only then is the loop's thread stopped.
    pa_threaded_mainloop_lock(loop_);
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

}  // namespace halvoro
