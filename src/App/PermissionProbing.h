#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "Support/PermissionState.h"

namespace halvoro {

// The three permissions as this desktop grants them, and the way to each one's settings.
// Main thread; never waits: `current` answers the last state read, `refresh` reads again
// elsewhere and signals a change.
class PermissionProbing : public QObject {
    Q_OBJECT

  public:
    enum class PaneResult {
        opened,   // a settings program was started
        enabled,  // the permission was switched on directly
        refused,  // the settings program or the switch failed
        none,     // nothing on this desktop leads to that permission
    };

    using QObject::QObject;

    virtual PermissionState current() const = 0;
    // False until the first read has finished.
    virtual bool hasReading() const = 0;
    virtual void refresh() = 0;
    // Whether a sound-settings program was found, as of the last read.
    virtual bool hasSoundSettings() const = 0;
    // `pane`: "Privacy_Microphone", "Privacy_ListenEvent" or "Privacy_Accessibility".
    // `done` runs on the main thread.
    virtual void openPrivacyPane(const QString& pane, std::function<void(PaneResult)> done) = 0;

  signals:
    void changed(const halvoro::PermissionState& state);
    // After every read, changed or not.
    void refreshed(const halvoro::PermissionState& state);
};

}  // namespace halvoro
