/*
 * Keeps the permission state that the walkthrough shows up to date. A timer calls refresh once per
 * interval. refresh hands one read at a time to the reader, and each answer is adopted and
 * announced through stateChanged. While a read is on its way, further refreshes collapse into a
 * single follow-up read. stopPolling sets a flag that blocks new reads and drops any late answer.
 * If nothing was known at construction, the first answer fixes inputMonitoringMissingAtOpen.
 */
#include "App/Onboarding/OnboardingModel.h"

#include <QPointer>

namespace halvoro {

OnboardingModel::OnboardingModel(PermissionReading& reader, std::function<void()> onRelaunch,
                                 QObject* parent)
    : QObject(parent),
      reader_(reader),
      onRelaunch_(std::move(onRelaunch)),
      state_(reader.current()),
      openingKnown_(reader.hasReading()) {
    // Before any reading, "missing at open" would be a guess: the first answer decides it.
    inputMonitoringMissingAtOpen_ = openingKnown_ && !state_.inputMonitoring;
    timer_.setInterval(kPollIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &OnboardingModel::refresh);
}

void OnboardingModel::startPolling() {
    stopped_ = false;
    timer_.start();
    refresh();
}

void OnboardingModel::stopPolling() {
    stopped_ = true;
    readAgain_ = false;
    timer_.stop();
}

void OnboardingModel::refresh() {
    if (stopped_) {
        return;
    }
    if (reading_) {
        readAgain_ = true;
        return;
    }
    reading_ = true;
    // The QPointer capture lets the model be destroyed before the reader answers; the callback
    // then does nothing.
    reader_.read([self = QPointer(this)](const PermissionState& state) {
        if (!self) {
            return;
        }
        // reading_ is cleared before the stopped_ check, so a later startPolling can read again
        // even if this answer is dropped.
        self->reading_ = false;
        if (self->stopped_) {
            return;
        }
        self->adopt(state);
        if (self->readAgain_) {
            self->readAgain_ = false;
            self->refresh();
        }
    });
}

void OnboardingModel::adopt(const PermissionState& state) {
    if (!openingKnown_) {
        openingKnown_ = true;
        inputMonitoringMissingAtOpen_ = !state.inputMonitoring;
    }
    state_ = state;
    emit stateChanged();
}

}  // namespace halvoro
