/*
 * Holds what the answer panel shows and emits a field's signal after every write. Setters replace
 * their field and always emit, while appendToStream grows a streaming answer in place.
 */
#include "AnswerPanel/AnswerPanelModel.h"

namespace halvoro {

void AnswerPanelModel::setState(AnswerPanelState state) {
    state_ = std::move(state);
    emit stateChanged();
}

bool AnswerPanelModel::appendToStream(const QString& token) {
    // Empty tokens, any case but streaming, and an answer already cut all return false without a
    // signal.
    if (state_.kind() != AnswerPanelState::Case::streaming || token.isEmpty() || state_.isCut()) {
        return false;
    }
    state_ = std::move(state_).appending(token);
    emit stateChanged();
    return true;
}

void AnswerPanelModel::setQuestion(const QString& question) {
    question_ = question;
    emit questionChanged();
}

void AnswerPanelModel::setResolved(ResolvedAnswerAppearance resolved) {
    resolved_ = resolved;
    emit resolvedChanged();
}

void AnswerPanelModel::setScale(double scale) {
    scale_ = scale;
    emit scaleChanged();
}

}  // namespace halvoro
