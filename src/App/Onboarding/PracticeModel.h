#pragma once

#include <QString>

#include "App/Onboarding/PracticeStage.h"
#include "Support/PracticeSink.h"

namespace halvoro {

class PracticeHost;

// The sink of a live practice step: follows the borrowed session's calls into what the
// step's preview shows. It never checks the stage it is in, and never calls the host
// itself: the view that owns it attaches and detaches it. Main thread only.
class PracticeModel final : public PracticeSink {
    Q_OBJECT
    Q_PROPERTY(halvoro::PracticeStage stage READ stage NOTIFY stageChanged)
    Q_PROPERTY(QString partial READ partial NOTIFY partialChanged)
    Q_PROPERTY(float level READ level NOTIFY levelUpdated)
    Q_PROPERTY(QString spokenBefore READ spokenBefore NOTIFY spokenBeforeChanged)

  public:
    using Stage = PracticeStage;

    // `host` may be null and must outlive the model.
    PracticeModel(ActionKind action, PracticeHost* host, bool capturesSelection,
                  QObject* parent = nullptr);

    const PracticeStage& stage() const { return stage_; }
    const QString& partial() const { return partial_; }
    float level() const { return level_; }
    const QString& spokenBefore() const { return spokenBefore_; }
    ActionKind action() const { return action_; }
    PracticeHost* host() const { return host_; }

    std::optional<ActionKind> practiceAction() const override { return action_; }
    bool capturesSelection() const override { return capturesSelection_; }
    bool isHotkeyTest() const override { return false; }
    void recordingStarted() override;
    void processingStarted(const QString& spoken) override;
    void levelChanged(float level) override;
    void partialTranscript(const QString& text) override;
    void deliver(const QString& text, PracticeOutputKind kind) override;
    void failed(const QString& message) override;
    void reset() override;

  signals:
    void stageChanged();
    void partialChanged();
    void levelUpdated();
    void spokenBeforeChanged();

  private:
    void setStage(PracticeStage stage);
    void setPartial(QString text);
    void setSpokenBefore(QString text);

    PracticeStage stage_;
    QString partial_;
    float level_ = 0;
    QString spokenBefore_;
    const ActionKind action_;
    const bool capturesSelection_;
    PracticeHost* const host_;
};

}  // namespace halvoro
