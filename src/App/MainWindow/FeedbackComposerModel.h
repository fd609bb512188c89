#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "LLM/FeedbackKind.h"

namespace halvoro {

class FeedbackClient;

// One feedback form: what the user writes and how its sending stands. Main thread only.
// A model destroyed while its send is in flight publishes nothing more.
class FeedbackComposerModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(FeedbackKind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(std::optional<QString> errorMessage READ errorMessage NOTIFY errorMessageChanged)

  public:
    enum class Phase { editing, sending, sent };
    Q_ENUM(Phase)

    // `email` is the signed-in user's address (nothing: nobody is signed in, and the form
    // cannot be sent); `client` is shared with the app and may be null.
    FeedbackComposerModel(std::optional<QString> email, std::shared_ptr<FeedbackClient> client,
                          QObject* parent = nullptr);
    ~FeedbackComposerModel() override;

    FeedbackKind kind() const { return kind_; }
    void setKind(FeedbackKind kind);
    const QString& message() const { return message_; }
    void setMessage(const QString& message);
    Phase phase() const { return phase_; }
    const std::optional<QString>& errorMessage() const { return errorMessage_; }
    const std::optional<QString>& email() const { return email_; }
    bool hasClient() const { return client_ != nullptr; }

    // Not while sending, and only with a message that is more than whitespace.
    bool canSend() const;

    // Sends the form when it can be sent and there is a client. `done` runs on the main
    // thread when the outcome is published, and not at all when nothing was sent.
    void send(std::function<void()> done = {});

    // The version sent with feedback: the application's version, or "unknown".
    static QString appVersionString();

  signals:
    void kindChanged();
    void messageChanged();
    void phaseChanged();
    void errorMessageChanged();

  private:
    void setPhase(Phase phase);
    void setErrorMessage(std::optional<QString> message);

    FeedbackKind kind_ = FeedbackKind::bug;
    QString message_;
    Phase phase_ = Phase::editing;
    std::optional<QString> errorMessage_;
    std::optional<QString> email_;
    std::shared_ptr<FeedbackClient> client_;
};

}  // namespace halvoro
