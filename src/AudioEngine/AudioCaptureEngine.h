#pragma once

#include <QByteArray>
#include <QThreadPool>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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
// waits for the sound server: the permission status is asked on a worker and the device
// opens on the audio thread, and the outcome comes back to the main thread later, so
// isRunning turns true, and a start's failure reaches onError, after start has returned;
// a stop before then withdraws the start, which then reports only a failed permission or
// availability check (unless another start came since). onChunk and
// onLevel run on the audio thread, one buffer after the other, and must not block; the
// tap is installed before the device opens, so audio may arrive before the start is
// confirmed. onError runs on the main thread, except for a permission request refused on
// the thread that answered it. The converter is the only state shared with the audio thread;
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

    void startAuthorized(MicrophoneAuthorizationStatus status, const QString& unavailableReason);
    void reportCheckFailure(MicrophoneAuthorizationStatus status, const QString& unavailableReason);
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
    // From a start until the capture runs or the start fails: the permission check, the
    // request and the opening of the input are under way.
    bool starting_ = false;
    std::unique_ptr<AudioInput::Observation> configObserver_;
    // Bumped by stop: a permission grant or an opened device for an older start is stale.
    std::uint64_t startGeneration_ = 0;
    // The generation of the last start a stop withdrew, until the next start.
    std::optional<std::uint64_t> withdrawnStart_;
    // Lets work queued to the main thread find out whether this engine still exists.
    std::shared_ptr<AudioCaptureEngine*> self_;
    // Asks the permission status off the main thread. Last, so it finishes a question still
    // under way before the authorization goes.
    std::unique_ptr<QThreadPool> checks_;
};

}  // namespace halvoro
