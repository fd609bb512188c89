// The walkthrough's live steps on the real session: signed in, keys pressed through XTest,
// the backend loopback peers. The test entry prints the preview at every change.
#include "AppEndToEndTest.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::fetch;
using test::waitUntil;

// Full walkthrough: Return from the welcome reaches each step after this many presses.
constexpr int kPracticeDictate = 4;
constexpr int kExplain = 12;

class WalkthroughPracticeTest : public test::AppEndToEndTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AppEndToEndTest::SetUp());
        UserDefaults defaults(home.path() + "/.config/Halvoro/preferences.json");
        AppPreferences::setInterfaceLanguage("en", defaults);
    }

    // Whether the output holds `lines` in this order.
    bool inOrder(const QStringList& lines) {
        qsizetype from = 0;
        const QString all = output();
        for (const QString& line : lines) {
            from = all.indexOf(line, from);
            if (from < 0) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(WalkthroughPracticeTest, DictatePracticeShowsTheResultInsteadOfInsertingIt) {
    asr.onAudio(
        4, {test::PeerAction::text(R"({"type":"partial","text":"um hello wor","language":"en"})")});
    asr.onText(
        "end",
        {test::PeerAction::text(R"({"type":"final","text":"um hello world","language":"en"})"),
         test::PeerAction::text(R"({"type":"done"})")});
    cleanup.respondWith(
        test::PeerResponse::events().send(test::sse::token("Hello world.") + test::sse::done("1")));
    test::FakeTrayWatcher watcher(QDBusConnection::sessionBus());
    ASSERT_TRUE(watcher.start());
    ASSERT_NO_FATAL_FAILURE(launchReady({"--trace-practice"}));
    desktop->clearField();
    ASSERT_FALSE(openWalkthrough(watcher, kPracticeDictate).isEmpty()) << output().toStdString();
    ASSERT_TRUE(waitUntil(
        [&] { return output().contains("practice preview:  | Your result will appear here."); },
        10s))
        << output().toStdString();

    desktop->focusTarget();
    hold("Super_R", 1500ms);

    ASSERT_TRUE(
        waitUntil([&] { return output().contains("practice preview: Done | Hello world."); }, 20s))
        << output().toStdString();
    EXPECT_TRUE(inOrder({QString::fromUtf8("practice preview: Listening… | um hello wor"),
                         QString::fromUtf8("practice preview: Working… | Cleaning that up…"),
                         "practice preview: Done | Hello world."}))
        << output().toStdString();
    ASSERT_EQ(cleanup.requests().size(), 1u);
    EXPECT_EQ(cleanup.requests()[0].json().value("transcript").toString(), "um hello world");

    test::spin(1s);
    EXPECT_EQ(desktop->fieldText(), QString()) << "a practice inserts nothing";
    EXPECT_FALSE(output().contains("inject start")) << output().toStdString();
    app.terminate();
    ASSERT_TRUE(app.waitForFinished(15000));
    auto store =
        LocalStore::open(QUrl::fromLocalFile(home.path() + "/.local/share/Halvoro/store.db"));
    ASSERT_TRUE(store);
    auto rows = fetch(
        (*store)->dictationLog.entries(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 10));
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty()) << "a practice is not logged";
}

TEST_F(WalkthroughPracticeTest, ExplainSendsTheTermSelectedInTheDraftAndLeavesTheDraft) {
    asr.onText(
        "end",
        {test::PeerAction::text(R"({"type":"final","text":"what does it mean","language":"en"})"),
         test::PeerAction::text(R"({"type":"done"})")});
    assist.respondWith(test::PeerResponse::events().send(
        test::sse::token("**Serendipity** is a happy accident.") + test::sse::done("1")));
    test::FakeTrayWatcher watcher(QDBusConnection::sessionBus());
    ASSERT_TRUE(watcher.start());
    ASSERT_NO_FATAL_FAILURE(launchReady({"--trace-practice", "--select-in-draft=serendipity"}));
    const QString window = openWalkthrough(watcher, kExplain);
    ASSERT_FALSE(window.isEmpty()) << output().toStdString();
    ASSERT_TRUE(
        waitUntil([&] { return output().contains("practice draft selected: serendipity"); }, 10s))
        << output().toStdString();

    // The walkthrough is the front window, its draft focused with the term selected.
    test::xdotool({"windowactivate", window});
    test::xdotool({"windowfocus", window});
    test::spin(300ms);
    hold("Shift_R", 1200ms);

    const QString draft = QString::fromUtf8("Finding this little café was pure serendipity.");
    ASSERT_TRUE(waitUntil(
        [&] {
            return output().contains(
                "practice preview: Done | Answer / Serendipity is a happy "
                "accident. | draft: " +
                draft);
        },
        20s))
        << output().toStdString();
    ASSERT_EQ(assist.requests().size(), 1u);
    const QJsonObject body = assist.requests()[0].json();
    EXPECT_EQ(body.value("mode").toString(), "selection");
    EXPECT_EQ(body.value("selectedText").toString(), "serendipity");
    EXPECT_EQ(body.value("command").toString(), "what does it mean");
    EXPECT_FALSE(output().contains("Answer panel -> displaying")) << "the step shows the answer";
    EXPECT_FALSE(output().contains("inject start"));
}

}  // namespace
}  // namespace halvoro
