/*
 * Drives microphone capture through a chain of asynchronous steps. start asks the permission
 * status on a one-thread pool and returns to the main thread. It asks the user when the status is
 * undetermined, then builds a converter, installs the tap and opens the input. Each step captures
 * a weak pointer to self_ and the current start generation; stop bumps the generation so late
 * answers are dropped, and withdrawnStart_ lets a withdrawn start still report a failed check. Tap
 * buffers pass through the converter, which is swapped under converterMutex_, to onChunk and
 * onLevel. A configuration change reinstalls the tap and reopens the input when the platform
 * stopped it.
 */
#include "AudioEngine/AudioCaptureEngine.h"

#include <QCoreApplication>
#include <QThreadPool>

#include "AudioEngine/PCMConverter.h"
#include "AudioEngine/QtAudioInput.h"
#include "AudioEngine/QtMicrophoneAuthorization.h"
#include "Support/Log.h"
#include "Support/MainThread.h"

namespace halvoro {

namespace {

// The translation context of this file's user texts.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(AudioCaptureEngine)
};

// Shared by the denied and restricted statuses and by a refused access request.
ZemError deniedError() {
    return ZemError{
        ZemError::Code::microphonePermissionDenied,
        Texts::tr("Microphone access is off. Allow Halvoro to use the microphone in your "
                  "desktop's sound or privacy settings."),
        "AVCaptureDevice audio authorization denied/restricted"};
}

}  // namespace

AudioCaptureEngine::AudioCaptureEngine(Callbacks callbacks)
    : AudioCaptureEngine(std::move(callbacks), std::make_unique<QtAudioInput>(),
                         std::make_unique<QtMicrophoneAuthorization>()) {}

// self_ points at this object and dies with it, so queued work holding a weak_ptr to it finds
// nothing once the engine is destroyed.
AudioCaptureEngine::AudioCaptureEngine(Callbacks callbacks, std::unique_ptr<AudioInput> input,
                                       std::unique_ptr<MicrophoneAuthorizing> authorization)
    : engine_(std::move(input)),
      callbacks_(std::move(callbacks)),
      authorization_(std::move(authorization)),
      self_(std::make_shared<AudioCaptureEngine*>(this)),
      checks_(std::make_unique<QThreadPool>()) {
    // One question to the sound server at a time.
    checks_->setMaxThreadCount(1);
}

// stop removes the tap only on some paths, for example not after a failed first opening, so it is
// removed again here.
AudioCaptureEngine::~AudioCaptureEngine() {
    stop();
    // However the last capture ended, no tap block may reach this object once it is gone.
    engine_->removeTap();
}

void AudioCaptureEngine::start() {
    // A second start while one is pending or running is ignored.
    if (running_ || starting_) {
        return;
    }
    starting_ = true;
    // A new start drops the withdrawn marker: after start (generation 0) and stop (withdrawn 0,
    // generation 1), a second start makes the generation-0 answer match neither branch below, so
    // it is dropped.
    withdrawnStart_.reset();
    // Asking the sound server takes a connection to it, and up to its answer bound when it
    // hangs: ask on the engine's own worker and carry on when the answer is back.
    checks_->start([authorization = authorization_.get(), weakSelf = std::weak_ptr(self_),
                    generation = startGeneration_] {
        // Both the status and the reason are read on the worker thread; only plain values travel
        // to the main thread.
        const MicrophoneAuthorizationStatus status = authorization->status();
        const QString reason = status == MicrophoneAuthorizationStatus::unavailable
                                   ? authorization->unavailableReason()
                                   : QString();
        postToMainThread([weakSelf, generation, status, reason] {
            const auto self = weakSelf.lock();
            if (!self) {
                return;
            }
            AudioCaptureEngine& engine = **self;
            if (engine.startGeneration_ == generation) {
                engine.startAuthorized(status, reason);
                return;
            }
            // A stop withdrew this start. A microphone that would not have started is
            // still news to the user: a short press must not end in silence. A start that
            // came since settles the microphone for itself.
            if (engine.withdrawnStart_ == generation) {
                engine.withdrawnStart_.reset();
                engine.reportCheckFailure(status, reason);
            }
        });
    });
}

void AudioCaptureEngine::startAuthorized(MicrophoneAuthorizationStatus status,
                                         const QString& unavailableReason) {
    // A granted status goes straight to opening, and the failing statuses end the start and
    // report. Only notDetermined falls through to the access request below.
    switch (status) {
        case MicrophoneAuthorizationStatus::authorized:
            installAndStart();
            return;
        case MicrophoneAuthorizationStatus::denied:
        case MicrophoneAuthorizationStatus::restricted:
        case MicrophoneAuthorizationStatus::unavailable:
            starting_ = false;
            reportCheckFailure(status, unavailableReason);
            return;
        case MicrophoneAuthorizationStatus::notDetermined:
            break;
    }
    const std::weak_ptr<AudioCaptureEngine*> weakSelf = self_;
    const std::uint64_t generation = startGeneration_;
    const auto onError = callbacks_.onError;
    // The answer may come on any thread, so the engine is touched only through postToMainThread.
    // onError is copied so that a refusal can be reported from that thread, whether or not a stop
    // has come since.
    authorization_->requestAccess([weakSelf, generation, onError](bool granted) {
        if (!granted) {
            postToMainThread([weakSelf, generation] {
                const auto self = weakSelf.lock();
                if (self && (*self)->startGeneration_ == generation) {
                    (*self)->starting_ = false;
                }
            });
            if (onError) {
                onError(deniedError());
            }
            return;
        }
        postToMainThread([weakSelf, generation] {
            const auto self = weakSelf.lock();
            // A stop since this start withdrew it: the grant must not start a capture.
            if (self && (*self)->startGeneration_ == generation) {
                (*self)->installAndStart();
            }
        });
    });
}

// Reports nothing when there is no onError or the status is not a failure.
void AudioCaptureEngine::reportCheckFailure(MicrophoneAuthorizationStatus status,
                                            const QString& unavailableReason) {
    if (!callbacks_.onError) {
        return;
    }
    switch (status) {
        case MicrophoneAuthorizationStatus::denied:
        case MicrophoneAuthorizationStatus::restricted:
            callbacks_.onError(deniedError());
            return;
        case MicrophoneAuthorizationStatus::unavailable:
            callbacks_.onError(ZemError{ZemError::Code::unexpected,
                                        Texts::tr("Couldn't start the microphone."),
                                        "Microphone unavailable: " + unavailableReason});
            return;
        case MicrophoneAuthorizationStatus::authorized:
        case MicrophoneAuthorizationStatus::notDetermined:
            return;
    }
}

// configure reports its own failure, so here only starting_ is cleared.
void AudioCaptureEngine::installAndStart() {
    if (running_) {
        return;
    }
    if (!configure()) {
        starting_ = false;
        return;
    }
    openInput(Opening::start);
}

void AudioCaptureEngine::openInput(Opening opening) {
    // Set for a restart too, so further configuration changes are ignored until this opening's
    // outcome arrives.
    starting_ = true;
    const std::weak_ptr<AudioCaptureEngine*> weakSelf = self_;
    const std::uint64_t generation = startGeneration_;
    engine_->start([weakSelf, generation, opening](std::expected<void, QString> result) {
        const auto self = weakSelf.lock();
        // A stop since this start withdrew it and closed the input already.
        if (self && (*self)->startGeneration_ == generation) {
            (*self)->finishOpening(opening, result);
        }
    });
}

void AudioCaptureEngine::finishOpening(Opening opening,
                                       const std::expected<void, QString>& result) {
    starting_ = false;
    // A failed restart abandons the whole capture. A successful one leaves running_, the tap and
    // the observer as they were.
    if (opening == Opening::restart) {
        if (!result) {
            abandon();
            if (callbacks_.onError) {
                callbacks_.onError(ZemError{
                    ZemError::Code::unexpected,
                    Texts::tr(
                        "The microphone changed and capture couldn't resume. Try dictating again."),
                    "AVAudioEngine.start after configuration change failed: " + result.error()});
            }
        }
        return;
    }
    // A failed first opening removes the tap and drops the converter; running_ stays false.
    if (!result) {
        engine_->removeTap();
        setConverter(nullptr);
        if (callbacks_.onError) {
            callbacks_.onError(ZemError{ZemError::Code::unexpected,
                                        Texts::tr("Couldn't start the microphone."),
                                        "AVAudioEngine.start failed: " + result.error()});
        }
        return;
    }
    running_ = true;
    // Drop any registration left from a capture that ended in a failed reconfiguration
    // first, so there is never more than one.
    configObserver_.reset();
    configObserver_ = engine_->observeConfigurationChanges([weakSelf = std::weak_ptr(self_)] {
        if (const auto self = weakSelf.lock()) {
            (*self)->handleConfigurationChange();
        }
    });
    qCInfo(Log::audio()).noquote()
        << QString::asprintf("Mic capture started (hw %f Hz → 16 kHz mono Int16)",
                             static_cast<double>(converter()->inputFormat().sampleRate()));
}

// Ends a running capture from inside, without bumping the generation or logging a stop.
void AudioCaptureEngine::abandon() {
    running_ = false;
    engine_->removeTap();
    engine_->stop();
    setConverter(nullptr);
    configObserver_.reset();
}

// A sample rate of 0 means there is no input device, so no converter is attempted. The converter
// is set before the tap is installed, so the first buffer finds it. The tap captures this; the
// destructor's removeTap ends it before the object goes.
bool AudioCaptureEngine::configure() {
    const QAudioFormat format = engine_->inputFormat();
    std::shared_ptr<PCMConverter> converter;
    if (format.sampleRate() > 0) {
        converter = PCMConverter::make(format);
    }
    if (!converter) {
        if (callbacks_.onError) {
            callbacks_.onError(ZemError{
                ZemError::Code::unexpected, Texts::tr("Couldn't start the microphone."),
                "No input format / converter init failed (hw: " + PCMConverter::describe(format) +
                    ")"});
        }
        return false;
    }
    setConverter(std::move(converter));
    engine_->installTap(tapBufferFrames, format,
                        [this](std::span<const std::byte> frames) { handleBuffer(frames); });
    return true;
}

// Runs on the audio thread. The converter is copied out under the lock, so a concurrent
// setConverter cannot free it during convert. convert returns nothing while its reserve holds
// samples back, and then neither callback runs.
void AudioCaptureEngine::handleBuffer(std::span<const std::byte> frames) {
    const std::shared_ptr<PCMConverter> converter = this->converter();
    if (!converter) {
        return;
    }
    const auto converted = converter->convert(frames);
    if (!converted) {
        return;
    }
    if (const auto bytes = PCMConverter::int16Data(*converted); bytes && callbacks_.onChunk) {
        callbacks_.onChunk(*bytes);
    }
    if (callbacks_.onLevel) {
        callbacks_.onLevel(PCMConverter::level(*converted));
    }
}

// The tap is rebuilt for the new input format. The input is reopened, as a restart, only when the
// platform stopped it.
void AudioCaptureEngine::handleConfigurationChange() {
    // While a restart is under way its outcome settles the capture.
    if (!running_ || starting_) {
        return;
    }
    qCInfo(Log::audio()).noquote()
        << "Audio configuration changed mid-capture — reinstalling input tap on the new input";
    engine_->removeTap();
    if (!configure()) {
        abandon();
        return;
    }
    if (!engine_->isRunning()) {
        openInput(Opening::restart);
    }
}

// Two paths. A pending start is withdrawn: with generation 3, withdrawnStart_ becomes 3 and the
// generation 4, so the pending check finds a mismatch and reports only a failed check. Otherwise
// the generation is still bumped, and a running capture is torn down.
void AudioCaptureEngine::stop() {
    if (starting_ && !running_) {
        // Withdraw a start still under way: the input closes whatever it opens.
        withdrawnStart_ = startGeneration_++;
        starting_ = false;
        engine_->removeTap();
        engine_->stop();
        setConverter(nullptr);
        return;
    }
    ++startGeneration_;
    starting_ = false;
    if (!running_) {
        return;
    }
    configObserver_.reset();
    engine_->removeTap();
    engine_->stop();
    setConverter(nullptr);
    running_ = false;
    qCInfo(Log::audio()).noquote() << "Mic capture stopped";
}

std::shared_ptr<PCMConverter> AudioCaptureEngine::converter() const {
    const std::lock_guard lock(converterMutex_);
    return converter_;
}

// The previous converter is released after the lock is dropped, so its resampler is deleted
// without holding the mutex that the audio thread takes.
void AudioCaptureEngine::setConverter(std::shared_ptr<PCMConverter> converter) {
    std::shared_ptr<PCMConverter> previous;
    {
        const std::lock_guard lock(converterMutex_);
        previous = std::exchange(converter_, std::move(converter));
    }
    // `previous` is released here, outside the lock.
}

}  // namespace halvoro
