/*
 * Wires the feedback window to the app. One feedback client is built, but only when the app has an
 * access-token provider, and every form the controller makes shares it. Each form's model is
 * created with the signed-in address read at the moment that form is made.
 */
#include "App/FeedbackWindowOpener.h"

#include <QPointer>

#include "App/AppDelegate.h"
#include "App/MainWindow/FeedbackComposerModel.h"
#include "Auth/AuthCoordinator.h"
#include "LLM/URLSessionFeedbackClient.h"

namespace halvoro {

namespace {

// The feedback endpoint on the backend the app runs against, as every other client uses.
QUrl feedbackURL(const AppEnvironment& environment) {
    // Keeps the backend URL's scheme, host and port and replaces its path, so any path already on
    // the backend URL is dropped.
    QUrl url = environment.backendURL;
    url.setPath(QStringLiteral("/v1/feedback"));
    return url;
}

}  // namespace

FeedbackWindowOpener::FeedbackWindowOpener(AppDelegate& app) {
    if (AccessTokenProvider* tokens = app.authProvider()) {
        client_ =
            std::make_shared<URLSessionFeedbackClient>(feedbackURL(app.environment()), *tokens);
    }
    // A guarded pointer, so a form made after the delegate is gone gets no address instead of
    // reading a destroyed object.
    QPointer<AppDelegate> self(&app);
    controller_ = std::make_unique<FeedbackWindowController>([self, client = client_] {
        std::optional<QString> email;
        if (self && self->authCoordinator()) {
            email = self->authCoordinator()->signedInEmail();
        }
        return std::make_unique<FeedbackComposerModel>(email, client);
    });
}

FeedbackWindowOpener::~FeedbackWindowOpener() = default;

void FeedbackWindowOpener::show() {
    controller_->show();
}

}  // namespace halvoro
