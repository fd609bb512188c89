#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>
#include <mutex>

#include "AudioEngine/PulseConnectionThread.h"

namespace halvoro {

// Follows the sound server's default input by name. Qt Multimedia reads the default
// input once per process, so a new default chosen while the app runs (a headset plugged
// in, a pick in the desktop's sound settings) is learnt here, from the server's change
// events, on a thread of libpulse's own. Does nothing when no server answers.
class PulseDefaultInputWatcher {
  public:
    // `onChange` runs on the thread that constructs the watcher, from its event loop.
    explicit PulseDefaultInputWatcher(std::function<void()> onChange);
    ~PulseDefaultInputWatcher();
    PulseDefaultInputWatcher(const PulseDefaultInputWatcher&) = delete;
    PulseDefaultInputWatcher& operator=(const PulseDefaultInputWatcher&) = delete;

    // The server's default source name; empty until known.
    QByteArray current() const;

  private:
    struct Callbacks;  // libpulse's callbacks, on its thread with its loop locked

    void askServerInfo();
    void learn(const char* defaultSource);

    QObject context_;  // target of the hand-off to the owning thread
    std::function<void()> onChange_;
    mutable std::mutex mutex_;
    QByteArray current_;
    PulseConnectionThread pulse_;  // last: its thread ends before what its callbacks use
};

}  // namespace halvoro
