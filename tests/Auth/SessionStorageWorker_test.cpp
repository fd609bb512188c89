#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "Auth/SessionStorageWorker.h"
#include "support/Auth/AuthTestUtil.h"
#include "support/Auth/MemorySessionStorage.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

// The in-memory storage behind a gate the test opens; notes the thread of each call.
class GatedStorage : public SessionStorage {
  public:
    AuthResult<std::optional<AuthSession>> load() override {
        pass();
        return inner.load();
    }
    AuthResult<void> save(const AuthSession& session) override {
        pass();
        return inner.save(session);
    }
    AuthResult<void> clear() override {
        pass();
        return inner.clear();
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        wake_.notify_all();
    }
    std::thread::id callThread() {
        std::lock_guard lock(mutex_);
        return thread_;
    }

    test::MemorySessionStorage inner;

  private:
    void pass() {
        std::unique_lock lock(mutex_);
        thread_ = std::this_thread::get_id();
        wake_.wait(lock, [this] { return open_; });
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool open_ = false;
    std::thread::id thread_;
};

const AuthSession kSession{"at", "rt", QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC),
                           "ada@example.com"};

}  // namespace

// Calls run one at a time in the order asked, off the calling thread; each answer comes
// back on the owning thread.
TEST(SessionStorageWorker, RunsCallsInOrderOffTheOwningThread) {
    GatedStorage storage;
    SessionStorageWorker worker(storage);
    QStringList answers;
    worker.save(kSession, [&](AuthResult<void> r) { answers << (r ? "saved" : "save failed"); });
    worker.load([&](AuthResult<std::optional<AuthSession>> r) {
        answers << (r && *r == kSession ? "loaded" : "load wrong");
    });
    worker.clear([&](AuthResult<void> r) { answers << (r ? "cleared" : "clear failed"); });
    worker.load([&](AuthResult<std::optional<AuthSession>> r) {
        answers << (r && !r->has_value() ? "empty" : "load wrong");
    });
    test::spin(50ms);
    EXPECT_TRUE(answers.isEmpty());
    storage.open();
    ASSERT_TRUE(test::waitUntil([&] { return answers.size() == 4; }));
    EXPECT_EQ(answers, (QStringList{"saved", "loaded", "cleared", "empty"}));
    EXPECT_NE(storage.callThread(), std::this_thread::get_id());
}

// Past the bound the keychain error answers; the late outcome is dropped, and a save
// still queued when the worker goes away is carried out.
TEST(SessionStorageWorker, TimesOutOnceAndKeepsQueuedSavesAtTheEnd) {
    GatedStorage storage;
    std::vector<AuthResult<void>> outcomes;
    {
        SessionStorageWorker worker(storage);
        worker.setTimeout(100ms);
        worker.save(kSession, [&](AuthResult<void> r) { outcomes.push_back(r); });
        ASSERT_TRUE(test::waitUntil([&] { return !outcomes.empty(); }));
        ASSERT_FALSE(outcomes[0].has_value());
        const ZemError error = test::zemOf(outcomes[0].error());
        EXPECT_EQ(error.code, ZemError::Code::unexpected);
        EXPECT_EQ(error.userMessage, "Couldn't access your saved sign-in. Please sign in again.");
        EXPECT_EQ(error.debugDetail, "keychain save: no answer within 100 ms");

        storage.open();
        ASSERT_TRUE(test::waitUntil([&] { return storage.inner.saves == 1; }));
        test::spin(50ms);
        EXPECT_EQ(outcomes.size(), 1u) << "the late outcome was delivered too";

        worker.clear([](AuthResult<void>) {});
        worker.save(kSession, [](AuthResult<void>) {});
    }
    EXPECT_EQ(storage.inner.clears, 1);
    EXPECT_EQ(storage.inner.saves, 2);
    EXPECT_EQ(storage.inner.current(), kSession);
}
