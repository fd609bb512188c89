#pragma once

#include <QString>
#include <QUrl>
#include <functional>

#include "Auth/AuthError.h"

namespace halvoro {

// Shows a sign-in page in the browser and waits for the redirect back to the app.
class WebAuthenticationRunner {
  public:
    virtual ~WebAuthenticationRunner() = default;

    // Opens `url` and completes with the full redirect URL of `callbackScheme` that the
    // browser ends on. `done` runs exactly once, on the runner's thread.
    virtual void authenticate(const QUrl& url, const QString& callbackScheme,
                              std::function<void(AuthResult<QUrl>)> done) = 0;

    // Ends a pending authentication with a failure; does nothing when none is pending.
    virtual void cancel() = 0;
};

}  // namespace halvoro
