/*
 * Runs a SessionStorageWorker over a gated storage whose calls do not return until open() is
 * called. The first test queues save, load, clear and load, checks that nothing is answered while
 * the gate is shut, and then checks that the answers come in order and that the storage ran on
 * another thread. The second test checks that a call past the timeout is answered once with the
 * keychain error, that its late result is dropped, and that calls still queued when the worker is
 * destroyed reach the storage.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Auth/SessionStorageWorker.h"
#include "support/Auth/AuthTestUtil.h"
#include "support/Auth/GatedSessionStorage.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

// This one session is saved and then expected back from load or from the storage's current value.
const AuthSession kSession{"at", "rt", QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC),
                           "ada@example.com"};

}  // namespace

// Calls run one at a time in the order asked, off the calling thread; each answer comes
// back on the owning thread.
TEST(SessionStorageWorker, RunsCallsInOrderOffTheOwningThread) {
    test::GatedSessionStorage storage;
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
    // With the gate shut for 50 ms, an empty list shows that each answer waits for the storage
    // call to return.
    test::spin(50ms);
    EXPECT_TRUE(answers.isEmpty());
    storage.open();
    // The second load follows the clear, so it must see no session; the strings record which
    // branch each callback took.
    ASSERT_TRUE(test::waitUntil([&] { return answers.size() == 4; }));
    EXPECT_EQ(answers, (QStringList{"saved", "loaded", "cleared", "empty"}));
    // callThread records the thread on which the storage was called, which must differ from the
    // test's own thread.
    EXPECT_NE(storage.callThread(), std::this_thread::get_id());
}

// Past the bound the keychain error answers; the late outcome is dropped, and a save
// still queued when the worker goes away is carried out.
TEST(SessionStorageWorker, TimesOutOnceAndKeepsQueuedSavesAtTheEnd) {
    test::GatedSessionStorage storage;
    std::vector<AuthResult<void>> outcomes;
    {
        SessionStorageWorker worker(storage);
        // The detail quotes this bound in milliseconds, as "no answer within 100 ms".
        worker.setTimeout(100ms);
        worker.save(kSession, [&](AuthResult<void> r) { outcomes.push_back(r); });
        ASSERT_TRUE(test::waitUntil([&] { return !outcomes.empty(); }));
        ASSERT_FALSE(outcomes[0].has_value());
        const ZemError error = test::zemOf(outcomes[0].error());
        EXPECT_EQ(error.code, ZemError::Code::unexpected);
        EXPECT_EQ(error.userMessage, "Couldn't access your saved sign-in. Please sign in again.");
        EXPECT_EQ(error.debugDetail, "keychain save: no answer within 100 ms");

        // Opening the gate lets the save that timed out finish; the count reaching 1 shows it was
        // carried out even though it had already been answered.
        storage.open();
        ASSERT_TRUE(test::waitUntil([&] { return storage.inner.saves == 1; }));
        // The 50 ms pause gives a late answer time to arrive before the count is checked.
        test::spin(50ms);
        EXPECT_EQ(outcomes.size(), 1u) << "the late outcome was delivered too";

        // Both calls are still queued when the scope ends and the worker is destroyed.
        worker.clear([](AuthResult<void>) {});
        worker.save(kSession, [](AuthResult<void>) {});
    }
    // One clear and a second save show that both queued calls ran. The session being current shows
    // that the save ran after the clear.
    EXPECT_EQ(storage.inner.clears, 1);
    EXPECT_EQ(storage.inner.saves, 2);
    EXPECT_EQ(storage.inner.current(), kSession);
}
