#pragma once

#include <QAudioFormat>
#include <QString>
#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <span>

namespace halvoro {

// The microphone side of the capture engine: the default input device, one tap that
// receives its interleaved frames on the audio thread, and notice of a change of the
// default input or its configuration. Owned and driven by one thread (the main thread),
// which it never keeps waiting on the sound server; only the tap block and the opening
// and closing of the device run elsewhere.
class AudioInput {
  public:
    // Receives whole interleaved frames in the format given to installTap, on the audio
    // thread. It must not block.
    using TapBlock = std::function<void(std::span<const std::byte> frames)>;

    // A registration for configuration changes; destroying it unregisters.
    class Observation {
      public:
        virtual ~Observation() = default;
    };

    virtual ~AudioInput() = default;

    // The format the default input device delivers; a sample rate of 0 when there is no
    // input device.
    virtual QAudioFormat inputFormat() = 0;

    // `bufferFrames` is a hint; the platform may deliver other sizes.
    virtual void installTap(int bufferFrames, const QAudioFormat& format, TapBlock block) = 0;

    // When this returns, the tap block is not running and will not run again.
    virtual void removeTap() = 0;

    // Outcome of a start; the error is a localized description.
    using StartDone = std::function<void(std::expected<void, QString> result)>;

    // Starts delivering frames to the tap. Returns at once; `done` runs later on the
    // owning thread's event loop, never from inside this call, and within a bound of the
    // implementation's: a device that does not get ready in time is a failed start. A stop
    // after this closes whatever the start opens, even when the start has not finished yet.
    virtual void start(StartDone done) = 0;
    // Returns at once; the device closes behind it.
    virtual void stop() = 0;

    // False once stopped, including when the platform stopped it after a configuration
    // change.
    virtual bool isRunning() const = 0;

    // `onChange` runs later on the owning thread's event loop, never from inside a call
    // into this object.
    virtual std::unique_ptr<Observation> observeConfigurationChanges(
        std::function<void()> onChange) = 0;
};

}  // namespace halvoro
