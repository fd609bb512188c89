/*
 * Runs one browser sign-in at a time. authenticate records the pending attempt (callback scheme,
 * expected redirect taken from the URL's redirect_to, and `done`), starts a single-shot timer and
 * opens the browser. The attempt ends in finish through one of five routes: a matching callback
 * URL, the timer, cancel, a newer authenticate, or a browser that fails to open. finish stops the
 * timer and clears the attempt before calling `done`, so `done` runs once per attempt.
 */
#include "Auth/BrowserWebAuthenticationRunner.h"

#include <QCoreApplication>
#include <QUrlQuery>

#include "Support/Log.h"

namespace halvoro {

BrowserWebAuthenticationRunner::BrowserWebAuthenticationRunner(BrowserOpening& browser,
                                                               std::chrono::milliseconds timeout,
                                                               QObject* parent)
    : QObject(parent), browser_(browser), timeout_(timeout) {
    timer_.setSingleShot(true);
    // duration_cast truncates, so a 90500 ms time-out reads "90 s" in the error.
    connect(&timer_, &QTimer::timeout, this, [this] {
        finish(std::unexpected(ForeignError{
            QStringLiteral("web auth: no callback within %1 s")
                .arg(std::chrono::duration_cast<std::chrono::seconds>(timeout_).count())}));
    });
}

void BrowserWebAuthenticationRunner::authenticate(const QUrl& url, const QString& callbackScheme,
                                                  std::function<void(AuthResult<QUrl>)> done) {
    // The earlier attempt fails first, so its `done` runs before the new one is recorded.
    if (pending_) {
        finish(std::unexpected(ForeignError{"web auth: replaced by a newer attempt"}));
    }
    // A malformed or missing redirect_to is invalid under StrictMode and is stored as an empty
    // URL; handleCallbackURL then accepts any URL with the right scheme.
    const QUrl redirect(
        QUrlQuery(url).queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded),
        QUrl::StrictMode);
    pending_ = Pending{callbackScheme, redirect.isValid() ? redirect : QUrl(), std::move(done)};
    // The timer starts before the browser opens, so a failed open goes through finish, which stops
    // it again.
    timer_.start(timeout_);
    // A failed open is a ZemError, so the user sees this text rather than the flow's fallback.
    if (!browser_.openURL(url)) {
        finish(std::unexpected(ZemError{
            ZemError::Code::signInFailed,
            QCoreApplication::translate("WebAuthenticationRunner", "Couldn't open Google sign-in."),
            "web auth: the browser could not be opened"}));
    }
}

void BrowserWebAuthenticationRunner::cancel() {
    if (pending_) {
        finish(std::unexpected(ForeignError{"web auth: cancelled"}));
    }
}

bool BrowserWebAuthenticationRunner::handleCallbackURL(const QUrl& url) {
    // With no attempt pending, or another scheme, it returns false and leaves the URL to other
    // handlers.
    if (!pending_ || url.scheme().compare(pending_->callbackScheme, Qt::CaseInsensitive) != 0) {
        return false;
    }
    const QUrl& redirect = pending_->redirect;
    if (!redirect.isEmpty() && (url.host().compare(redirect.host(), Qt::CaseInsensitive) != 0 ||
                                url.path() != redirect.path() || url.port() != redirect.port() ||
                                url.userInfo() != redirect.userInfo())) {
        // Without its query: a code in it is nobody's business.
        qCInfo(Log::app()).noquote()
            << QStringLiteral("web auth: ignored %1 while waiting for the sign-in's callback")
                   .arg(Log::escaped(url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment |
                                                  QUrl::RemoveUserInfo)));
        return false;
    }
    finish(url);
    return true;
}

// Every caller reaches this only with an attempt pending. The timer runs only between authenticate
// and finish, and the other callers check pending_ or have just set it.
void BrowserWebAuthenticationRunner::finish(AuthResult<QUrl> result) {
    timer_.stop();
    // Clear the attempt before calling out, so `done` may start the next one.
    std::function<void(AuthResult<QUrl>)> done = std::move(pending_->done);
    pending_.reset();
    done(std::move(result));
}

}  // namespace halvoro
