#pragma once

namespace halvoro {

class PracticeSink;

// What the walkthrough asks of the dictation session. The implementation outlives the
// walkthrough. Main thread only.
class PracticeHost {
  public:
    virtual ~PracticeHost() = default;

    // Whether live practice is possible.
    virtual bool isSignedIn() const = 0;
    // Replaces any attached sink without telling it.
    virtual void attach(PracticeSink* sink) = 0;
    // The microphone alone, for a level meter; nothing while a dictation runs.
    virtual void startMicMonitor() = 0;
    virtual void stopMicMonitor() = 0;
    // Ends practice for `sink`, or for any sink when null.
    virtual void detach(PracticeSink* sink) = 0;
};

}  // namespace halvoro
