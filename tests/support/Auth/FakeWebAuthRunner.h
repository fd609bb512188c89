/*
 * Stands in for the browser sign-in: each attempt records the page and callback scheme, and the
 * test ends it by calling complete or cancel.
 */
#pragma once

#include <QUrl>
#include <optional>
#include <vector>

#include "Auth/WebAuthenticationRunner.h"

namespace halvoro::test {

// Records the pages it is asked to open; the test completes each attempt.
class FakeWebAuthRunner : public WebAuthenticationRunner {
  public:
    // Only the latest callback is kept, so a second call replaces an unanswered one, which then
    // never runs.
    void authenticate(const QUrl& url, const QString& callbackScheme,
                      std::function<void(AuthResult<QUrl>)> done) override {
        opened.push_back(url);
        schemes.push_back(callbackScheme);
        pending = std::move(done);
    }
    void cancel() override { complete(std::unexpected(ForeignError{"web auth: cancelled"})); }

    void complete(AuthResult<QUrl> result) {
        if (pending) {
            // The callback is moved out and cleared before it runs, so a callback that starts a
            // new attempt keeps its new one, and a repeat complete does nothing.
            auto done = std::move(pending);
            pending = nullptr;
            done(std::move(result));
        }
    }

    std::vector<QUrl> opened;
    std::vector<QString> schemes;
    std::function<void(AuthResult<QUrl>)> pending;
};

}  // namespace halvoro::test
