/*
 * Tests how SessionAlerts routes an assist error or a permission prompt among the practice sink,
 * the answer panel, the session indicator and the host, using fakes that record their calls as
 * strings. Each case builds fresh fakes and hands them to SessionAlerts through SessionServices.
 * It then makes one call and compares every fake's record. The last constructor argument is a
 * callable that the second test uses to say whether a dictation is running.
 */
#include <gtest/gtest.h>

#include "App/Session/SessionAlerts.h"
#include "App/Session/SessionServices.h"
#include "support/App/SessionFakes.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;

// Where each error lands: the practice step takes what it can show, an answer run's error
// stays in its panel, and an expired session always reaches the indicator and the app.
TEST(SessionAlertsTest, EachErrorGoesToItsSurface) {
    // One row per routing case: whether a practice sink is attached, whether the run is an answer
    // run, the error code, and what each fake must have recorded afterwards.
    struct Case {
        const char* name;
        bool practice;
        bool toAnswerPanel;
        ZemError::Code code;
        QStringList sinkCalls;
        QStringList panelCalls;
        QString indicator;
        QStringList hostCalls;
    };
    const ZemError::Code failed = ZemError::Code::cleanupFailed;
    const ZemError::Code expired = ZemError::Code::sessionExpired;
    const std::vector<Case> cases = {
        {"indicator", false, false, failed, {}, {}, "error(Broke.)", {}},
        {"practice step", true, false, failed, {"failed Broke."}, {}, "hidden", {}},
        {"practice step, answer run", true, true, failed, {"failed Broke."}, {}, "hidden", {}},
        {"answer panel", false, true, failed, {}, {"error Broke."}, "", {}},
        {"expired", false, false, expired, {}, {}, "error(Broke.)", {"sessionExpired"}},
        {"expired in practice", true, false, expired, {}, {}, "error(Broke.)", {"sessionExpired"}},
        {"expired answer run",
         false,
         true,
         expired,
         {},
         {"hide"},
         "error(Broke.)",
         {"sessionExpired"}},
    };
    // Every row builds its own host, indicator, panel and sink, so nothing recorded in one row
    // leaks into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeSessionHost host;
        SessionServices services;
        auto indicator = std::make_shared<test::FakeSessionIndicator>();
        services.indicator = indicator;
        auto panelFake = std::make_unique<test::FakeAnswerPanel>();
        test::FakeAnswerPanel* panel = panelFake.get();
        services.answerPanel = std::move(panelFake);
        test::RecordingSink sink;
        // A null QPointer stands for no practice step; only rows with practice set attach the
        // recording sink.
        QPointer<PracticeSink> attached;
        if (c.practice) {
            attached = &sink;
        }
        // The callable returns false here, so no row is treated as happening during a dictation.
        SessionAlerts alerts(host, services, attached, [] { return false; });

        alerts.surfaceAssistError(c.code, "Broke.", c.toAnswerPanel);
        test::spin(20ms);  // the expired session reaches the app on the next turn
        EXPECT_EQ(sink.calls, c.sinkCalls);
        EXPECT_EQ(panel->calls, c.panelCalls);
        EXPECT_EQ(indicator->last(), c.indicator);
        // Only the expired rows expect a host call, and only the expired answer-run row also
        // expects the panel to be hidden.
        EXPECT_EQ(host.calls, c.hostCalls);
    }
}

TEST(SessionAlertsTest, APromptDuringADictationStaysInTheIndicator) {
    test::FakeSessionHost host;
    SessionServices services;
    auto indicator = std::make_shared<test::FakeSessionIndicator>();
    services.indicator = indicator;
    QPointer<PracticeSink> none;
    // busy is captured by reference, so flipping it between the two calls changes what
    // SessionAlerts sees without rebuilding it.
    bool busy = true;
    SessionAlerts alerts(host, services, none, [&busy] { return busy; });

    // While busy, the prompt's own title and text are not shown: the indicator gets a fixed
    // permission-lost message and the host is left alone.
    alerts.promptForPermission("Microphone access is required", "Please.", "Privacy_Microphone");
    EXPECT_EQ(indicator->last(),
              "error(Permission lost. Open Halvoro's Settings to re-enable it.)");
    EXPECT_TRUE(host.calls.isEmpty());

    // Once not busy, the host receives the prompt together with its settings anchor, and the
    // indicator is hidden.
    busy = false;
    alerts.promptForPermission("Microphone access is required", "Please.", "Privacy_Microphone");
    EXPECT_EQ(indicator->last(), "hidden");
    EXPECT_EQ(host.calls,
              QStringList({"prompt Microphone access is required @ Privacy_Microphone"}));
}

}  // namespace
}  // namespace halvoro
