/*
 * Holds one feedback form's state as Qt properties, and each setter emits its change signal even
 * when the value is unchanged. send() trims the message and fills a request body with kind,
 * version, platform and OS name. It then hands the body to the shared client. The reply moves the
 * phase to sent, or back to editing with the error's user message.
 */
#include "App/MainWindow/FeedbackComposerModel.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSysInfo>
#include <utility>

#include "LLM/FeedbackClient.h"
#include "LLM/FeedbackRequestBody.h"
#include "Support/Text.h"
#include "Support/ZemError.h"

namespace halvoro {

FeedbackComposerModel::FeedbackComposerModel(std::optional<QString> email,
                                             std::shared_ptr<FeedbackClient> client,
                                             QObject* parent)
    : QObject(parent), email_(std::move(email)), client_(std::move(client)) {}

FeedbackComposerModel::~FeedbackComposerModel() = default;

void FeedbackComposerModel::setKind(FeedbackKind kind) {
    kind_ = kind;
    emit kindChanged();
}

void FeedbackComposerModel::setMessage(const QString& message) {
    message_ = message;
    emit messageChanged();
}

void FeedbackComposerModel::setPhase(Phase phase) {
    phase_ = phase;
    emit phaseChanged();
}

void FeedbackComposerModel::setErrorMessage(std::optional<QString> message) {
    errorMessage_ = std::move(message);
    emit errorMessageChanged();
}

bool FeedbackComposerModel::canSend() const {
    // Emptiness is judged after trimming, so a message of only spaces or line breaks cannot be
    // sent.
    return phase_ != Phase::sending && !Text::trim(message_).isEmpty();
}

QString FeedbackComposerModel::appVersionString() {
    const QString version = QCoreApplication::applicationVersion();
    // An empty application version, as when none was set, is reported as "unknown".
    return version.isEmpty() ? QStringLiteral("unknown") : version;
}

void FeedbackComposerModel::send(std::function<void()> done) {
    // Returns without touching the phase or calling done when the form may not be sent or there is
    // no client.
    if (!canSend() || !client_) {
        return;
    }
    setPhase(Phase::sending);
    // Clears the previous error before sending, so the view hides it while the request runs.
    setErrorMessage(std::nullopt);

    FeedbackRequestBody body;
    body.kind = toRaw(kind_);
    body.message = Text::trim(message_);
    body.appVersion = appVersionString();
    body.platform = QStringLiteral("linux");
    body.osVersion = QSysInfo::prettyProductName();

    // The guarded pointer lets a late reply find the model gone and return without publishing
    // anything or calling done.
    QPointer<FeedbackComposerModel> self(this);
    client_->submit(body, [self, done = std::move(done)](Result<void> result) {
        if (!self) {
            return;
        }
        if (result) {
            self->setPhase(Phase::sent);
        } else {
            // On failure the form returns to editing with the message kept, so the user can try
            // again.
            self->setErrorMessage(result.error().userMessage);
            self->setPhase(Phase::editing);
        }
        if (done) {
            done();
        }
    });
}

}  // namespace halvoro
