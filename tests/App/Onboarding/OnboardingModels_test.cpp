/*
 * Tests the permission model and the walkthrough model against a fake reader that answers a read
 * only when the test calls answer(). Each read the model starts adds one to reader.reads and
 * queues a callback, and answer() runs every queued callback with the reader's current state. The
 * permission tests follow when reads start, how they merge while one is pending, and when an
 * answer is dropped. The walkthrough tests step a model built over a fresh permission model
 * through its flow and count the closes reported through onClose.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "App/Onboarding/OnboardingModel.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "FakePractice.h"

using namespace halvoro;
using halvoro::test::FakePermissionReading;

namespace {

// startPolling reads at once, before any answer. The first answer notifies. The second answer()
// finds no queued callback and does nothing. refresh then starts a new read whose answer notifies
// again even though the state is unchanged, so the count is 2.
TEST(OnboardingModel, PollReadsAtOnceAndNotifiesEveryRead) {
    FakePermissionReading reader;
    OnboardingModel model(reader, [] {});
    QSignalSpy notified(&model, &OnboardingModel::stateChanged);
    model.startPolling();
    EXPECT_TRUE(model.isPolling());
    EXPECT_EQ(reader.reads, 1);
    reader.answer();
    reader.answer();  // nothing on its way: nothing happens
    model.refresh();
    reader.answer();  // the same state again still notifies
    EXPECT_EQ(notified.count(), 2);
}

// Three refreshes while the first read is pending start one read only. Its answer adopts the
// granted microphone and starts exactly one follow-up for the refreshes made meanwhile. Answering
// that follow-up starts nothing more, so reads stays at 2.
TEST(OnboardingModel, ReadsNeverOverlapAndOneFollowsABusyRead) {
    FakePermissionReading reader;
    OnboardingModel model(reader, [] {});
    model.refresh();
    model.refresh();
    model.refresh();
    EXPECT_EQ(reader.reads, 1);
    reader.state.microphone = true;
    reader.answer();
    EXPECT_TRUE(model.state().microphone);
    EXPECT_EQ(reader.reads, 2);  // the coalesced follow-up
    reader.answer();
    EXPECT_EQ(reader.reads, 2);
}

// The answer that arrives after stopPolling is ignored, so accessibility stays false, and a
// refresh while stopped starts no read.
TEST(OnboardingModel, StoppedModelNeitherReadsNorAdoptsALateAnswer) {
    FakePermissionReading reader;
    auto model = std::make_unique<OnboardingModel>(reader, [] {});
    model->startPolling();
    model->stopPolling();
    reader.state.accessibility = true;
    reader.answer();
    EXPECT_FALSE(model->state().accessibility);
    model->refresh();
    EXPECT_EQ(reader.reads, 1);
    EXPECT_FALSE(model->isPolling());
    // Restarting reads again; an answer after the model is gone is dropped.
    model->startPolling();
    EXPECT_EQ(reader.reads, 2);
    // The model is destroyed while the second read's callback is still queued; the answer after it
    // must run without touching the model.
    model.reset();
    reader.answer();
}

// Columns: whether a reading existed at open, input monitoring at open, after the first read,
// after the later read, and whether the notice is expected.
TEST(OnboardingModel, RelaunchNoticeOnlyForAGrantMadeWhileOpen) {
    struct Case {
        bool knownAtOpen;
        bool grantedAtOpen;
        bool firstRead;
        bool laterRead;
        bool notice;
    };
    const Case cases[] = {
        {true, false, false, true, true},    // granted while open
        {true, true, true, true, false},     // already granted
        {true, false, false, false, false},  // still missing
        {false, false, true, true, false},   // no reading at open: the first read decides
        {false, false, false, true, true},
    };
    // Trace of the last row: with no reading at open, the first read (false) is the baseline, and
    // the later true counts as a grant made while open, so the notice shows. In the row before it,
    // the first read is already true, so it shows none.
    for (const auto& c : cases) {
        FakePermissionReading reader;
        reader.hasFirstReading = c.knownAtOpen;
        reader.state.inputMonitoring = c.grantedAtOpen;
        OnboardingModel model(reader, [] {});
        model.startPolling();
        reader.state.inputMonitoring = c.firstRead;
        reader.answer();
        model.refresh();
        reader.state.inputMonitoring = c.laterRead;
        reader.answer();
        EXPECT_EQ(model.relaunchNoticeShown(), c.notice)
            << c.knownAtOpen << c.grantedAtOpen << c.firstRead << c.laterRead;
    }
}

// No refresh is called after the first answer, so the second read can only come from the polling
// timer, within 2.5 seconds.
TEST(OnboardingModel, TimerTicksRead) {
    FakePermissionReading reader;
    OnboardingModel model(reader, [] {});
    model.startPolling();
    reader.answer();
    QSignalSpy notified(&model, &OnboardingModel::stateChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.reads >= 2; }, 2500));
}

// Members are destroyed in reverse order, so the walkthrough model, whose permission model holds a
// reference to reader, goes before reader does.
struct Walkthrough {
    FakePermissionReading reader;
    int closes = 0;
    std::unique_ptr<WalkthroughModel> model;

    explicit Walkthrough(OnboardingMode mode) {
        WalkthroughModel::Callbacks callbacks;
        callbacks.onClose = [this] { ++closes; };
        model = std::make_unique<WalkthroughModel>(
            mode, std::make_unique<OnboardingModel>(reader, [] {}), nullptr,
            std::vector<ActionBinding>{}, callbacks);
    }
};

// Sixteen steps, indexes 0 to 15. Back at index 0 emits no flowChanged. Primary on the last step
// reports one close but keeps the index at 15, and back still moves the flow afterwards.
TEST(WalkthroughModel, FullWalkthroughFromFirstToLastStep) {
    Walkthrough w(OnboardingMode::fullWalkthrough);
    auto& m = *w.model;
    QSignalSpy flowChanges(&m, &WalkthroughModel::flowChanged);
    EXPECT_EQ(m.flow().steps.size(), 16u);
    EXPECT_FALSE(m.showsBack());
    EXPECT_TRUE(m.showsSkip());
    EXPECT_EQ(m.primaryLabel(), QStringLiteral("Get started"));
    m.back();  // nothing below 0
    EXPECT_EQ(flowChanges.count(), 0);
    m.primary();
    EXPECT_TRUE(m.showsBack());
    EXPECT_EQ(m.primaryLabel(), QStringLiteral("Continue"));
    while (!m.flow().isLast()) {
        m.primary();
    }
    EXPECT_EQ(m.flow().current(), OnboardingStep::summary());
    EXPECT_FALSE(m.showsSkip());
    EXPECT_EQ(m.primaryLabel(), QString::fromUtf8("Let\u2019s go"));
    EXPECT_EQ(w.closes, 0);
    m.primary();
    EXPECT_EQ(w.closes, 1);
    EXPECT_EQ(m.flow().index, 15);
    m.back();
    EXPECT_EQ(m.flow().index, 14);
}

// The permissions-only flow has its single step as both first and last, so it shows neither Skip
// nor Back, and primary closes at once.
TEST(WalkthroughModel, PermissionsOnlyHasOneStepThatCloses) {
    Walkthrough w(OnboardingMode::permissionsOnly);
    auto& m = *w.model;
    EXPECT_EQ(m.flow().steps.size(), 1u);
    EXPECT_FALSE(m.showsSkip());
    EXPECT_FALSE(m.showsBack());
    EXPECT_EQ(m.primaryLabel(), QStringLiteral("Continue"));
    m.primary();
    EXPECT_EQ(w.closes, 1);
}

}  // namespace
