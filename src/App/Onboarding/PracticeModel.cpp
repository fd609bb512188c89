/*
 * Follows the session's sink calls as four observable values: stage, partial, level and
 * spokenBefore. Each setter emits its own signal, so the preview redraws on every call.
 */
#include "App/Onboarding/PracticeModel.h"

namespace halvoro {

PracticeModel::PracticeModel(ActionKind action, PracticeHost* host, bool capturesSelection,
                             QObject* parent)
    : PracticeSink(parent), action_(action), capturesSelection_(capturesSelection), host_(host) {}

// Every assignment notifies, also when the value stays the same: the views redraw per call.
void PracticeModel::setStage(PracticeStage stage) {
    stage_ = std::move(stage);
    emit stageChanged();
}

void PracticeModel::setPartial(QString text) {
    partial_ = std::move(text);
    emit partialChanged();
}

void PracticeModel::setSpokenBefore(QString text) {
    spokenBefore_ = std::move(text);
    emit spokenBeforeChanged();
}

// A new take clears the previous partial and spoken text; reset, unlike this, leaves spokenBefore
// as it was.
void PracticeModel::recordingStarted() {
    setStage(PracticeStage::recording());
    setPartial({});
    setSpokenBefore({});
}

// spoken is kept so that a before/after preview can set it against the text delivered later.
void PracticeModel::processingStarted(const QString& spoken) {
    setStage(PracticeStage::processing());
    setSpokenBefore(spoken);
}

void PracticeModel::levelChanged(float level) {
    level_ = level;
    emit levelUpdated();
}

void PracticeModel::partialTranscript(const QString& text) {
    setPartial(text);
}

void PracticeModel::deliver(const QString& text, PracticeOutputKind kind) {
    // Only the answer kind becomes an answer stage; every other kind is shown as a plain result.
    setStage(kind == PracticeOutputKind::answer ? PracticeStage::answer(text)
                                                : PracticeStage::result(text));
}

void PracticeModel::failed(const QString& message) {
    setStage(PracticeStage::error(message));
}

// level_ is left as it was; only the stage and the partial text go back to empty.
void PracticeModel::reset() {
    setStage(PracticeStage::idle());
    setPartial({});
}

}  // namespace halvoro
