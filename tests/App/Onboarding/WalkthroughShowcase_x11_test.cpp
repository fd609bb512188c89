// The fillers showcase on the real session: signed in, the Dictate key held through XTest,
// the backend loopback peers. The test entry prints the preview at every change.
#include "AppEndToEndTest.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

// Full walkthrough: Return from the welcome reaches the fillers showcase after this many
// presses.
constexpr int kShowcaseFillers = 5;

class WalkthroughShowcaseTest : public test::AppEndToEndTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AppEndToEndTest::SetUp());
        UserDefaults defaults(home.path() + "/.config/Halvoro/preferences.json");
        AppPreferences::setInterfaceLanguage("en", defaults);
    }
};

TEST_F(WalkthroughShowcaseTest, FillersShowcaseShowsWhatWasSaidAboveTheCleanedText) {
    const QString spoken = QStringLiteral("um so today we uh need to go over the project status");
    const QString cleaned = QStringLiteral("So today we need to go over the project status.");
    asr.onAudio(
        4, {test::PeerAction::text(R"({"type":"partial","text":"um so today","language":"en"})")});
    asr.onText("end", {test::PeerAction::text(QStringLiteral(R"({"type":"final","text":"%1",)"
                                                             R"("language":"en"})")
                                                  .arg(spoken)),
                       test::PeerAction::text(R"({"type":"done"})")});
    cleanup.respondWith(
        test::PeerResponse::events().send(test::sse::token(cleaned) + test::sse::done("1")));
    test::FakeTrayWatcher watcher(QDBusConnection::sessionBus());
    ASSERT_TRUE(watcher.start());
    ASSERT_NO_FATAL_FAILURE(launchReady({"--trace-practice"}));
    desktop->clearField();
    ASSERT_FALSE(openWalkthrough(watcher, kShowcaseFillers).isEmpty()) << output().toStdString();
    ASSERT_TRUE(waitUntil(
        [&] { return output().contains("practice preview:  | Your result will appear here."); },
        10s))
        << output().toStdString();

    desktop->focusTarget();
    hold("Super_R", 1500ms);

    // "You said" with the transcript, then what Halvoro wrote under it.
    const QString done =
        QStringLiteral("practice preview: Done | You said / %1 / Halvoro wrote / %2")
            .arg(spoken, cleaned);
    ASSERT_TRUE(waitUntil([&] { return output().contains(done); }, 20s)) << output().toStdString();
    ASSERT_EQ(cleanup.requests().size(), 1u);
    EXPECT_EQ(cleanup.requests()[0].json().value("transcript").toString(), spoken);
    test::spin(1s);
    EXPECT_EQ(desktop->fieldText(), QString()) << "a showcase inserts nothing";
    EXPECT_FALSE(output().contains("inject start")) << output().toStdString();
}

}  // namespace
}  // namespace halvoro
