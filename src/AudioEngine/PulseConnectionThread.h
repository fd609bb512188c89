#pragma once

struct pa_threaded_mainloop;
struct pa_context;

namespace halvoro {

// A connection to the sound server served by a thread of libpulse's own, for watchers that
// follow the server's events. `onState` runs on that thread with its loop locked, at every
// change of the connection's state; nothing runs after the destructor has begun. Connects
// to nothing when no server answers (no autospawn).
class PulseConnectionThread {
  public:
    using StateCallback = void (*)(pa_context* context, void* userdata);

    PulseConnectionThread(const char* name, StateCallback onState, void* userdata);
    ~PulseConnectionThread();
    PulseConnectionThread(const PulseConnectionThread&) = delete;
    PulseConnectionThread& operator=(const PulseConnectionThread&) = delete;

    // Null when the connection could not be started.
    pa_context* context() const { return context_; }

  private:
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
};

}  // namespace halvoro
