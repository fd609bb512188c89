#pragma once

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

#include "AudioEngine/AudioInput.h"
#include "AudioEngine/PulseDefaultInputWatcher.h"

namespace halvoro {

// The default input device through Qt Multimedia. The QAudioSource lives on a thread of
// its own (the audio thread), which opens, reads and closes the device and runs the tap;
// the main thread asks for each of these in turn and never waits for the sound server,
// which may take seconds to answer or not answer at all. An opening that the server has
// not made ready within `openBound` is a failed start; the thread stuck in it is left to
// finish on its own, and later openings go to a new one. A change of the default input
// device (learnt from the sound server) or of its preferred format stops the source and
// is reported to the observer, as is the device failing while it records; a change that
// comes while a start is under way is reported once the start has succeeded.
class QtAudioInput final : public AudioInput {
  public:
    static constexpr std::chrono::milliseconds openBound{3000};

    // `beforeOpen` runs on the audio thread before each opening of the device; tests hold
    // an opening there, as a sound server that is slow to answer would.
    explicit QtAudioInput(std::function<void()> beforeOpen = {});
    ~QtAudioInput() override;
    QtAudioInput(const QtAudioInput&) = delete;
    QtAudioInput& operator=(const QtAudioInput&) = delete;

    QAudioFormat inputFormat() override;
    void installTap(int bufferFrames, const QAudioFormat& format, TapBlock block) override;
    void removeTap() override;
    void start(StartDone done) override;
    void stop() override;
    bool isRunning() const override;
    std::unique_ptr<Observation> observeConfigurationChanges(
        std::function<void()> onChange) override;

    // Audio threads left stuck in the sound server, process-wide. Library teardown at
    // exit would wait for them, so the process must end without it while any remain.
    static int stuckThreads();

  private:
    class Reader;
    class Registration;
    struct Tap;
    struct Worker;

    std::unique_ptr<Worker> makeWorker();
    void abandonWorker();
    QAudioDevice defaultDevice() const;
    void defaultInputsChanged();
    void closeSource();
    void notifyObserver();

    QObject context_;  // main-thread target of the hand-offs from the audio thread
    std::function<void()> beforeOpen_;
    // Shared with the audio threads, which may outlive this object.
    std::shared_ptr<Tap> tap_;
    // Lets work posted from an audio thread find out whether this object still exists.
    std::shared_ptr<QtAudioInput*> self_;
    std::unique_ptr<Worker> worker_;
    QMediaDevices devices_;
    PulseDefaultInputWatcher defaultInput_;

    QAudioDevice device_;  // the device inputFormat() described, opened by start()
    QAudioFormat tapFormat_;

    // The registered observer; a registration clears it through a weak reference, so it
    // may outlive this object.
    struct ObserverSlot {
        std::shared_ptr<std::function<void()>> handler;
    };
    std::shared_ptr<ObserverSlot> observer_ = std::make_shared<ObserverSlot>();
};

}  // namespace halvoro
