#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

#include "Auth/BrowserOpening.h"
#include "Auth/WebAuthenticationRunner.h"

namespace halvoro {

// Browser sign-in on the desktop: opens the page in the default browser, then waits for
// the app's URL handler to pass the redirect in through `handleCallbackURL` (the browser
// launches the app's scheme, a second instance forwards it to this one). A pending
// attempt ends on the redirect, on `cancel`, on a newer attempt, or after `timeout`. The
// redirect is a URL of the callback scheme at the address the page was asked to return to
// (its "redirect_to"); other URLs of the scheme leave the attempt pending. Main thread only.
class BrowserWebAuthenticationRunner : public QObject, public WebAuthenticationRunner {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::minutes(5);

    // `browser` must outlive the runner.
    explicit BrowserWebAuthenticationRunner(BrowserOpening& browser,
                                            std::chrono::milliseconds timeout = kDefaultTimeout,
                                            QObject* parent = nullptr);

    void authenticate(const QUrl& url, const QString& callbackScheme,
                      std::function<void(AuthResult<QUrl>)> done) override;
    void cancel() override;

    // Completes the pending attempt with `url` when one is pending and `url` is its
    // redirect; returns whether the URL was taken.
    bool handleCallbackURL(const QUrl& url);

    bool isPending() const { return pending_.has_value(); }

  private:
    struct Pending {
        QString callbackScheme;
        QUrl redirect;  // empty when the page names none: any URL of the scheme ends it
        std::function<void(AuthResult<QUrl>)> done;
    };

    void finish(AuthResult<QUrl> result);

    BrowserOpening& browser_;
    std::chrono::milliseconds timeout_;
    QTimer timer_;
    std::optional<Pending> pending_;
};

}  // namespace halvoro
