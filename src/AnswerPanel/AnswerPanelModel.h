#pragma once

#include <QObject>
#include <QString>

#include "AnswerPanel/AnswerPanelState.h"
#include "AnswerPanel/ResolvedAnswerAppearance.h"

namespace halvoro {

// What the answer panel shows. The controller is its only writer; every assignment
// publishes its field's signal, an equal value too. Main thread only.
class AnswerPanelModel : public QObject {
    Q_OBJECT

  public:
    const AnswerPanelState& state() const { return state_; }
    const QString& question() const { return question_; }
    ResolvedAnswerAppearance resolved() const { return resolved_; }
    double scale() const { return scale_; }

    void setState(AnswerPanelState state);
    // Extends a streaming answer in place (no copy of the text so far) and publishes the
    // state; any other state, or an answer already cut at its cap, is left alone and nothing
    // is published. Whether the state changed.
    bool appendToStream(const QString& token);
    void setQuestion(const QString& question);
    void setResolved(ResolvedAnswerAppearance resolved);
    void setScale(double scale);

  signals:
    void stateChanged();
    void questionChanged();
    void resolvedChanged();
    void scaleChanged();

  private:
    AnswerPanelState state_;
    QString question_;
    ResolvedAnswerAppearance resolved_ = ResolvedAnswerAppearance::dark;
    double scale_ = 1.0;
};

}  // namespace halvoro
