#pragma once

#include <QString>

namespace halvoro {

// The answer panel as the dictation session drives it. Main thread.
class SessionAnswerPanel {
  public:
    virtual ~SessionAnswerPanel() = default;
    virtual void begin(const QString& question) = 0;
    virtual void appendToken(const QString& token) = 0;
    virtual void finishStreaming() = 0;
    virtual void showError(const QString& message) = 0;
    virtual void hide() = 0;
    virtual bool isStreaming() const = 0;
};

}  // namespace halvoro
