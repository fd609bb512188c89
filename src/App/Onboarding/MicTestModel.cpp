/*
 * Attaches to the host before starting its microphone, and stops the microphone before detaching.
 * Both a level report and a reset go through setLevel, which signals only when the value really
 * changes.
 */
#include "App/Onboarding/MicTestModel.h"

#include "Support/PracticeHost.h"

namespace halvoro {

MicTestModel::MicTestModel(PracticeHost* host, QObject* parent)
    : PracticeSink(parent), host_(host) {}

void MicTestModel::start() {
    if (host_) {
        host_->attach(this);
        host_->startMicMonitor();
    }
}

void MicTestModel::stop() {
    if (host_) {
        host_->stopMicMonitor();
        host_->detach(this);
    }
}

void MicTestModel::levelChanged(float level) {
    setLevel(level);
}

void MicTestModel::reset() {
    setLevel(0);
}

void MicTestModel::setLevel(float level) {
    if (level_ == level) {
        return;
    }
    level_ = level;
    emit levelUpdated();
}

}  // namespace halvoro
