/*
 * Checks the onboarding practice models and the bar scale function. For PracticeModel it checks
 * the stage, partial and spokenBefore texts and the property notifications each call sends;
 * MicTestModel and HotkeyTestModel are run against a fake practice host, and barScale is checked
 * against its bounds. A PropertyLog is attached only after any setup, so it records just the call
 * under test, and describe turns stages into strings for comparison. The host tests compare the
 * fake host's recorded call names to check their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "App/Onboarding/BarScale.h"
#include "App/Onboarding/HotkeyTestModel.h"
#include "App/Onboarding/MicTestModel.h"
#include "App/Onboarding/PracticeModel.h"
#include "FakePractice.h"
#include "support/PropertyLog.h"

using namespace halvoro;
using halvoro::test::FakePracticeHost;

namespace {

// Renders a stage as its kind name, with its text in parentheses when it has one, e.g.
// "result(Hello.)". The array is indexed by the kind's integer value, so its order must follow the
// kind enumeration.
QString describe(const PracticeStage& stage) {
    static const char* names[] = {"result", "answer", "error", "idle", "recording", "processing"};
    const QString name = QString::fromLatin1(names[static_cast<int>(stage.kind)]);
    return stage.text.isEmpty() ? name : name + u'(' + stage.text + u')';
}

// One row of the transition table: an optional setup, the call under test, the property names it
// must notify in order, and the expected describe() text, partial and spokenBefore afterwards.
struct PracticeCase {
    const char* name;
    std::function<void(PracticeModel&)> before;
    std::function<void(PracticeModel&)> call;
    QStringList notifications;  // in order
    const char* stage;
    const char* partial;
    const char* spokenBefore;
};

class PracticeTransitions : public ::testing::TestWithParam<PracticeCase> {};

TEST_P(PracticeTransitions, EachCallNotifiesItsAssignmentsInOrder) {
    const auto& c = GetParam();
    // The third constructor argument is what capturesSelection reports, as
    // AnswersTheSessionsQuestions shows. No host is passed, since these calls only change the
    // model itself.
    PracticeModel model(ActionKind::dictate, nullptr, false);
    if (c.before) {
        c.before(model);
    }
    // The log is attached after the setup so that only the notifications sent by c.call are
    // compared.
    test::PropertyLog log(model);
    log.format<PracticeStage>(describe);
    c.call(model);
    EXPECT_EQ(log.names(), c.notifications);
    EXPECT_EQ(describe(model.stage()), QString::fromUtf8(c.stage));
    EXPECT_EQ(model.partial(), QString::fromUtf8(c.partial));
    EXPECT_EQ(model.spokenBefore(), QString::fromUtf8(c.spokenBefore));
}

// Leaves the model at "result(Hello.)" with partial "so far" and spokenBefore "um hello". Cases
// start from here to check what a later call clears and what it keeps.
void finished(PracticeModel& m) {
    m.recordingStarted();
    m.partialTranscript(QStringLiteral("so far"));
    m.processingStarted(QStringLiteral("um hello"));
    m.deliver(QStringLiteral("Hello."), PracticeOutputKind::replaceOrDictation);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PracticeTransitions,
    ::testing::Values(
        PracticeCase{"recordingAfterResultClearsTexts",
                     finished,
                     [](PracticeModel& m) { m.recordingStarted(); },
                     {"stage", "partial", "spokenBefore"},
                     "recording",
                     "",
                     ""},
        PracticeCase{"processingKeepsPartial",
                     finished,
                     [](PracticeModel& m) { m.processingStarted(QStringLiteral("again")); },
                     {"stage", "spokenBefore"},
                     "processing",
                     "so far",
                     "again"},
        PracticeCase{"resetKeepsSpokenBefore",
                     finished,
                     [](PracticeModel& m) { m.reset(); },
                     {"stage", "partial"},
                     "idle",
                     "",
                     "um hello"},
        PracticeCase{"deliverWhileIdle",
                     nullptr,
                     [](PracticeModel& m) {
                         // A result delivered from idle, with no recording before it, still
                         // becomes the stage, and nothing else is notified.
                         m.deliver(QStringLiteral("text"), PracticeOutputKind::replaceOrDictation);
                     },
                     {"stage"},
                     "result(text)",
                     "",
                     ""},
        PracticeCase{
            "deliverAnswer",
            nullptr,
            [](PracticeModel& m) { m.deliver(QStringLiteral("42"), PracticeOutputKind::answer); },
            {"stage"},
            "answer(42)",
            "",
            ""},
        PracticeCase{"partialWhileIdleKeepsStage",
                     nullptr,
                     [](PracticeModel& m) { m.partialTranscript(QStringLiteral("hi")); },
                     {"partial"},
                     "idle",
                     "hi",
                     ""},
        PracticeCase{"failedKeepsPartial",
                     finished,
                     [](PracticeModel& m) { m.failed(QStringLiteral("No connection.")); },
                     {"stage"},
                     "error(No connection.)",
                     "so far",
                     "um hello"},
        PracticeCase{"levelAndPressChangeNoStage",
                     nullptr,
                     [](PracticeModel& m) {
                         // The level goes from 0 to 0.5 and notifies once. A hotkey press on a
                         // practice model changes no property, so "level" is the only name logged.
                         m.levelChanged(0.5f);
                         m.hotkeyPressed();
                     },
                     {"level"},
                     "idle",
                     "",
                     ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The session asks the model which action it practices and whether it captures the selection. A
// fresh model starts idle at level 0.
TEST(PracticeModel, AnswersTheSessionsQuestions) {
    FakePracticeHost host;
    PracticeModel model(ActionKind::ask, &host, true);
    EXPECT_EQ(model.practiceAction(), ActionKind::ask);
    EXPECT_TRUE(model.capturesSelection());
    EXPECT_FALSE(model.isHotkeyTest());
    EXPECT_EQ(model.stage(), PracticeModel::Stage::idle());
    EXPECT_EQ(model.level(), 0.0f);
    // The model never registers itself: its view does.
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST(MicTestModel, StartAndStopDriveTheHostInOrder) {
    FakePracticeHost host;
    MicTestModel model(&host);
    // A mic test practices no action, so practiceAction is an empty optional.
    EXPECT_FALSE(model.practiceAction().has_value());
    EXPECT_FALSE(model.isHotkeyTest());
    model.start();
    EXPECT_EQ(host.attached, &model);
    model.stop();
    // start attaches before it starts the monitor, and stop stops the monitor before it detaches,
    // so the monitor never runs for a detached model.
    EXPECT_EQ(host.calls, (QStringList{"attach", "startMicMonitor", "stopMicMonitor", "detach"}));
    EXPECT_EQ(host.attached, nullptr);

    MicTestModel alone(nullptr);
    alone.start();  // without a host nothing happens, and nothing breaks
    alone.stop();
}

TEST(MicTestModel, LevelNotifiesOnlyOnChangeAndResetSilences) {
    MicTestModel model(nullptr);
    test::PropertyLog log(model);
    log.format<float>([](const float& level) { return QString::number(level); });
    // The repeated 0.3 and the second reset send nothing, which leaves exactly three lines in the
    // log.
    model.levelChanged(0.3f);
    model.levelChanged(0.3f);
    model.levelChanged(0.6f);
    model.reset();
    model.reset();
    EXPECT_EQ(log.lines(), (QStringList{"level=0.3", "level=0.6", "level=0"}));
}

TEST(HotkeyTestModel, PressSticksUntilReset) {
    FakePracticeHost host;
    HotkeyTestModel model(ActionKind::translate, &host);
    EXPECT_TRUE(model.isHotkeyTest());
    EXPECT_EQ(model.practiceAction(), ActionKind::translate);
    EXPECT_FALSE(model.capturesSelection());
    model.attach();
    EXPECT_EQ(host.attached, &model);
    // Two presses leave pressed true. Session calls such as recordingStarted and deliver don't
    // clear it; only reset does.
    model.hotkeyPressed();
    model.hotkeyPressed();
    EXPECT_TRUE(model.pressed());
    model.recordingStarted();  // ignored
    model.deliver(QStringLiteral("x"), PracticeOutputKind::answer);
    EXPECT_TRUE(model.pressed());
    model.reset();
    EXPECT_FALSE(model.pressed());
    model.detach();
    EXPECT_EQ(host.attached, nullptr);
    // Attaching and detaching reach the host, but the hotkey test never starts the microphone
    // monitor.
    EXPECT_EQ(host.calls, (QStringList{"attach", "detach"}));
}

TEST(BarScale, StaysWithinItsBounds) {
    for (int i = 0; i < 15; ++i) {
        // The taper falls from 1 at the middle bar (i = 7) to 0.6 at the end bars (i = 0 and i =
        // 14). For example, i = 3 gives 1 − 0.4·4/7 ≈ 0.77.
        const double taper = 1.0 - 0.4 * std::abs(i - 7) / 7.0;
        for (double t = 0; t < 3; t += 0.01) {
            // Silence still moves, between the wave's floor and ceiling.
            const double silent = barScale(i, t, 0);
            // For the middle bar the silent scale must lie in [0.1728, 0.2256], that is 0.12 +
            // 0.88·0.06 and 0.12 + 0.88·0.12. The 1e-9 absorbs rounding.
            EXPECT_GE(silent, 0.12 + 0.88 * 0.06 * taper - 1e-9);
            EXPECT_LE(silent, 0.12 + 0.88 * 0.12 * taper + 1e-9);
            const double loud = barScale(i, t, 1);
            EXPECT_GE(loud, 0.12);
            EXPECT_LE(loud, 1.0);
            // Above 1 reads as 1, below 0 and not-a-number as silence.
            EXPECT_DOUBLE_EQ(barScale(i, t, 7.5), loud);
            EXPECT_DOUBLE_EQ(barScale(i, t, -0.5), silent);
            EXPECT_DOUBLE_EQ(barScale(i, t, std::numeric_limits<double>::quiet_NaN()), silent);
            // Infinity is expected to read as silence, like NaN, rather than clamping to full
            // height as 7.5 does.
            EXPECT_DOUBLE_EQ(barScale(i, t, std::numeric_limits<double>::infinity()), silent);
        }
    }
}

TEST(BarScale, MiddleBarReachesFullHeightAtItsCrest) {
    // i = 7 at t = 0: wave = 0.5 + 0.5 sin 7 ≈ 0.83; (0.5 + 0.415) × 1.352 > 1.
    EXPECT_DOUBLE_EQ(barScale(7, 0, 1), 1.0);
    // An end bar never does: 0.6 × 1.352 < 1.
    for (double t = 0; t < 3; t += 0.01) {
        // Sampling every 0.01 over three time units puts a sample near each crest of the end bar,
        // so a peak reaching 1 would be caught.
        EXPECT_LT(barScale(0, t, 1), 1.0);
    }
}

}  // namespace
