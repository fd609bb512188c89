/*
 * Routes the session's errors and prompts to one place: an attached practice sink takes most
 * failures, the answer panel takes assistant errors meant for it, and the indicator or the host's
 * alert takes the rest. A session-expired error reaches the indicator and the host's forced
 * sign-out on every path, even with a sink attached. Permission prompts become an indicator error
 * while isBusy_ reports true.
 */
#include "App/Session/SessionAlerts.h"

#include <QCoreApplication>

#include "App/Session/SessionHost.h"
#include "App/Session/SessionServices.h"
#include "App/Session/SessionText.h"
#include "Support/Log.h"
#include "Support/MainThread.h"

namespace halvoro {

SessionAlerts::SessionAlerts(SessionHost& host, const SessionServices& services,
                             const QPointer<PracticeSink>& practiceSink,
                             std::function<bool()> isBusy)
    : host_(host), services_(services), practiceSink_(practiceSink), isBusy_(std::move(isBusy)) {}

void SessionAlerts::setIndicator(const IndicatorState& state) {
    if (services_.indicator) {
        services_.indicator->set(state);
    }
}

void SessionAlerts::settleQuietly() {
    if (sink()) {
        sink()->reset();
    } else {
        setIndicator(IndicatorState::hidden());
    }
}

void SessionAlerts::surfaceError(ZemError::Code code, const QString& message) {
    // The practice step shows the failure itself, so the indicator only hides; an expired session
    // skips this branch so the sign-out below still happens.
    if (sink() && code != ZemError::Code::sessionExpired) {
        sink()->failed(message);
        setIndicator(IndicatorState::hidden());
        return;
    }
    setIndicator(IndicatorState::error(message));
    if (code == ZemError::Code::sessionExpired) {
        postTo(this, [this] { host_.handleSessionExpired(); });
    }
}

void SessionAlerts::surfaceAssistError(ZemError::Code code, const QString& message,
                                       bool toAnswerPanel) {
    if (sink() && code != ZemError::Code::sessionExpired) {
        sink()->failed(message);
        setIndicator(IndicatorState::hidden());
        return;
    }
    // A non-expired error meant for the answer panel stays there and leaves the indicator as it
    // is; an expired session closes the panel and falls through to the indicator and sign-out.
    if (toAnswerPanel) {
        if (code != ZemError::Code::sessionExpired) {
            if (services_.answerPanel) {
                services_.answerPanel->showError(message);
            }
            return;
        }
        if (services_.answerPanel) {
            services_.answerPanel->hide();
        }
    }
    surfaceError(code, message);
}

void SessionAlerts::promptForPermission(const QString& title, const QString& message,
                                        const QString& pane) {
    // An alert now would take the running dictation's focus, so only the indicator reports the
    // lost permission.
    if (isBusy_()) {
        qCCritical(Log::app()) << "permission prompt while session active: surfacing typed error "
                                  "in indicator instead of a focus-stealing alert";
        setIndicator(IndicatorState::error(QCoreApplication::translate(
            "DictationSession", "Permission lost. Open Halvoro's Settings to re-enable it.")));
        return;
    }
    setIndicator(IndicatorState::hidden());
    host_.promptForPermission(title, message, pane);
}

}  // namespace halvoro
