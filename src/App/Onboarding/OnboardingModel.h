#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "App/Onboarding/PermissionReading.h"

namespace halvoro {

// The live permission state the walkthrough's permissions step shows, read again once a
// second while the window is open. Main thread.
class OnboardingModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(halvoro::PermissionState state READ state NOTIFY stateChanged)

  public:
    static constexpr int kPollIntervalMs = 1000;

    // `reader` must outlive the model. `onRelaunch` is what the relaunch notice's button
    // runs.
    OnboardingModel(PermissionReading& reader, std::function<void()> onRelaunch,
                    QObject* parent = nullptr);

    const PermissionState& state() const { return state_; }
    // Whether Input Monitoring was missing when the window opened: only a grant made
    // while it is open needs the relaunch. Never changes after the first reading.
    bool inputMonitoringMissingAtOpen() const { return inputMonitoringMissingAtOpen_; }
    bool relaunchNoticeShown() const {
        return inputMonitoringMissingAtOpen_ && state_.inputMonitoring;
    }
    bool isPolling() const { return timer_.isActive(); }
    void relaunch() const { onRelaunch_(); }

    // Starts or restarts the poll and reads at once.
    void startPolling();
    // The window closed: no read starts any more and an answer still on its way is dropped.
    void stopPolling();
    // One read; while one is on its way, a single further read follows it.
    void refresh();

  signals:
    // After every read, changed or not.
    void stateChanged();

  private:
    void adopt(const PermissionState& state);

    PermissionReading& reader_;
    const std::function<void()> onRelaunch_;
    PermissionState state_;
    bool inputMonitoringMissingAtOpen_ = false;
    bool openingKnown_ = false;
    bool stopped_ = false;
    bool reading_ = false;
    bool readAgain_ = false;
    QTimer timer_;
};

}  // namespace halvoro
