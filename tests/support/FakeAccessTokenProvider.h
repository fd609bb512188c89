#pragma once

#include <QTimer>
#include <deque>

#include "Support/AccessTokenProvider.h"

namespace halvoro::test {

// Answers every request with the next scripted result (or the last one, repeatedly),
// asynchronously on the main thread as the real provider does.
class FakeAccessTokenProvider : public AccessTokenProvider {
  public:
    explicit FakeAccessTokenProvider(Result<QString> answer = QString("test-token")) {
        answers_.push_back(std::move(answer));
    }

    void script(std::deque<Result<QString>> answers) { answers_ = std::move(answers); }

    void accessToken(std::function<void(Result<QString>)> done) override {
        ++calls;
        Result<QString> answer = answers_.front();
        if (answers_.size() > 1) {
            answers_.pop_front();
        }
        QTimer::singleShot(0, [done = std::move(done), answer] { done(answer); });
    }

    int calls = 0;

  private:
    std::deque<Result<QString>> answers_;
};

}  // namespace halvoro::test
