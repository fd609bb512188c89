#pragma once

namespace halvoro {

// The microphone as the dictation session drives it. Main thread; chunks, levels and
// errors come back through the session's audio entry points.
class SessionCapture {
  public:
    virtual ~SessionCapture() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

}  // namespace halvoro
