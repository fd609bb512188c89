#pragma once

#include "Support/PracticeSink.h"

namespace halvoro {

class PracticeHost;

// The microphone test's sink: runs the host's microphone alone and keeps its latest level.
// Accepts no shortcut, so no press starts a dictation while it is attached. Main thread.
class MicTestModel final : public PracticeSink {
    Q_OBJECT
    Q_PROPERTY(float level READ level NOTIFY levelUpdated)

  public:
    // `host` may be null and must outlive the model.
    explicit MicTestModel(PracticeHost* host, QObject* parent = nullptr);

    float level() const { return level_; }

    // When the step shows: attach, then start the microphone.
    void start();
    // When the step goes: stop the microphone, then detach.
    void stop();

    void levelChanged(float level) override;
    void reset() override;

  signals:
    // Only when the level differs: levels arrive many times a second.
    void levelUpdated();

  private:
    void setLevel(float level);

    float level_ = 0;
    PracticeHost* const host_;
};

}  // namespace halvoro
