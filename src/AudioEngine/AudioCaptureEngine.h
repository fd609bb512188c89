#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>

#include "AudioEngine/AudioInput.h"
#include "AudioEngine/MicrophoneAuthorizing.h"
#include "Support/ZemError.h"

namespace halvoro {

class PCMConverter;

// Records the default microphone and hands out, per captured buffer, the audio as 16 kHz
// mono signed 16-bit little-endian PCM and its level.
//
// Threads: construct, start, stop and destroy on the main thread. Neither start nor stop
// waits for the sound server: the device opens on the audio thread and the outcome comes
// back to the main thread later, so isRunning turns true, and a failure to open reaches
// onError, after start has returned; a stop before then withdraws the start. onChunk and
// onLevel run on the audio thread, one buffer after the other, and must not block; the
// tap is installed before the device opens, so audio may arrive before the start is
// confirmed. onError runs on the thread that called start (denied at start, format
// failure), on the thread that answered a permission request (refused there), or on the
// main thread (the device failed to open, failures after a granted request and after a
// configuration change). The converter is the only state shared with the audio thread;
// it is handed over under a mutex held for a pointer copy.
class AudioCaptureEngine {
  public:
    struct Callbacks {
        std::function<void(const QByteArray& chunk)> onChunk;
        std::function<void(float level)> onLevel;
        std::function<void(const ZemError& error)> onError;
    };

    static constexpr int tapBufferFrames = 4096;

    // Captures the default input device through Qt Multimedia.
    explicit AudioCaptureEngine(Callbacks callbacks);
    AudioCaptureEngine(Callbacks callbacks, std::unique_ptr<AudioInput> input,
                       std::unique_ptr<MicrophoneAuthorizing> authorization);
    ~AudioCaptureEngine();
    AudioCaptureEngine(const AudioCaptureEngine&) = delete;
    AudioCaptureEngine& operator=(const AudioCaptureEngine&) = delete;

    // Failures arrive through onError.
    void start();
    void stop();

    bool isRunning() const { return running_; }

  private:
    enum class Opening { start, restart };

    void installAndStart();
    bool configure();
    void openInput(Opening opening);
    void finishOpening(Opening opening, const std::expected<void, QString>& result);
    void abandon();
    void handleBuffer(std::span<const std::byte> frames);
    void handleConfigurationChange();

    std::shared_ptr<PCMConverter> converter() const;
    void setConverter(std::shared_ptr<PCMConverter> converter);

    std::unique_ptr<AudioInput> engine_;
    const Callbacks callbacks_;
    std::unique_ptr<MicrophoneAuthorizing> authorization_;

    mutable std::mutex converterMutex_;
    std::shared_ptr<PCMConverter> converter_;

    bool running_ = false;
    // Between asking the input to open and hearing back.
    bool opening_ = false;
    std::unique_ptr<AudioInput::Observation> configObserver_;
    // Bumped by stop: a permission grant or an opened device for an older start is stale.
    std::uint64_t startGeneration_ = 0;
    // Lets work queued to the main thread find out whether this engine still exists.
    std::shared_ptr<AudioCaptureEngine*> self_;
};

}  // namespace halvoro
