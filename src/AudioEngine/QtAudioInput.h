#pragma once

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "AudioEngine/AudioInput.h"
#include "AudioEngine/PulseDefaultInputWatcher.h"

namespace halvoro {

// The default input device through Qt Multimedia. The QAudioSource lives on a thread of
// its own (the audio thread), which opens, reads and closes the device and runs the tap;
// the main thread asks for each of these in turn and never waits for the sound server,
// which may take seconds to answer or not answer at all. A change of
// the default input device (learnt from the sound server) or of its preferred format
// stops the source and is reported to the observer, as is the device failing while it
// records.
class QtAudioInput final : public AudioInput {
  public:
    QtAudioInput();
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

  private:
    class Reader;
    class Registration;

    QAudioDevice defaultDevice() const;
    void deliver(std::span<const std::byte> frames);
    void defaultInputsChanged();
    void closeSource();
    void notifyObserver();

    QObject context_;  // main-thread target of the hand-offs from the audio thread
    QThread thread_;
    Reader* reader_;  // lives on thread_, deleted when it finishes
    QMediaDevices devices_;
    PulseDefaultInputWatcher defaultInput_;

    QAudioDevice device_;  // the device inputFormat() described, opened by start()
    QAudioFormat tapFormat_;

    std::mutex tapMutex_;
    TapBlock tap_;

    std::atomic<bool> running_ = false;

    // The registered observer; a registration clears it through a weak reference, so it
    // may outlive this object.
    struct ObserverSlot {
        std::shared_ptr<std::function<void()>> handler;
    };
    std::shared_ptr<ObserverSlot> observer_ = std::make_shared<ObserverSlot>();
};

}  // namespace halvoro
