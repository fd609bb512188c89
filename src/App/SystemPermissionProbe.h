#pragma once

#include <QFileSystemWatcher>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <mutex>

#include "App/PermissionProbing.h"
#include "App/SoundSourceWatcher.h"

namespace halvoro {

// Permissions on a Linux desktop:
// - microphone: the sound server answers and offers an input that is not a monitor;
// - Input Monitoring: an X11 session whose server has XInput 2.1 (never under Wayland);
// - Accessibility: the session's accessibility bus is on.
// Every read runs on a worker of its own, over connections kept from one read to the next
// that say when something changed, so a read while nothing changes asks no other process;
// the microphone is never opened. Once asked again (the walkthrough asks every second), the
// probe also follows the sound server's inputs as they change, and a read while nothing
// changed is answered from the last one without waking the worker.
class SystemPermissionProbe final : public PermissionProbing {
    Q_OBJECT

  public:
    struct SoundSettingsProgram {
        QString program;
        QStringList arguments;
    };

    explicit SystemPermissionProbe(QObject* parent = nullptr);
    ~SystemPermissionProbe() override;

    PermissionState current() const override;
    bool hasReading() const override { return hasReading_; }
    void refresh() override;
    bool hasSoundSettings() const override;
    void openPrivacyPane(const QString& pane, std::function<void(PaneResult)> done) override;

    // The desktops' sound settings, in the order they are looked for on PATH.
    static const std::vector<SoundSettingsProgram>& soundSettingsPrograms();

  private Q_SLOTS:
    void accessibilitySwitched();

  private:
    struct Reading {
        PermissionState state;
        std::optional<SoundSettingsProgram> soundSettings;
        // Whether a change of the accessibility switches reaches this probe.
        bool accessibilityWatched = false;
    };
    struct Connections;
    Reading read();
    void adopt(const Reading& reading);
    // Nothing a reading asks for can have changed since the last one.
    bool unchangedSinceReading() const;

    const bool waylandSession_;
    QThreadPool pool_;
    // Used by the readings on `pool_` only.
    const std::unique_ptr<Connections> connections_;
    // Set when the accessibility switches change; the next reading asks for them again.
    std::atomic<bool> accessibilityStale_{true};
    PermissionState state_;
    std::optional<SoundSettingsProgram> soundSettings_;
    bool hasReading_ = false;
    // The inputs' changes, followed from the second reading on; the count the last reading
    // started at.
    std::unique_ptr<SoundSourceWatcher> sources_;
    std::optional<std::uint64_t> sourcesAtReading_;
    // The folders on PATH, followed with the inputs: a sound-settings program may come or go.
    std::unique_ptr<QFileSystemWatcher> programs_;
    bool programsStale_ = true;
    bool accessibilityWatched_ = false;
    bool reading_ = false;
    bool readAgain_ = false;
};

}  // namespace halvoro
