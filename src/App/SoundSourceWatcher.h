#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "AudioEngine/PulseConnectionThread.h"

namespace halvoro {

// Counts the sound server's changes to its inputs (one added, removed or changed, a new
// default) on libpulse's own thread, which sleeps until the server sends something: a
// reading of the inputs taken at one count still holds while the count stays. Does
// nothing when no server answers.
class SoundSourceWatcher {
  public:
    SoundSourceWatcher();
    ~SoundSourceWatcher();
    SoundSourceWatcher(const SoundSourceWatcher&) = delete;
    SoundSourceWatcher& operator=(const SoundSourceWatcher&) = delete;

    // The count of changes so far; nullopt until connected and once the connection ended,
    // when nothing is known about the inputs. Any thread.
    std::optional<std::uint64_t> changes() const;

  private:
    struct Callbacks;  // libpulse's, on its thread with its loop locked

    std::atomic<bool> connected_{false};
    std::atomic<std::uint64_t> changes_{0};
    PulseConnectionThread pulse_;  // last: its thread ends before the counts go
};

}  // namespace halvoro
