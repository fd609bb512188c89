// Dictation from the key to the field and the log row, and the "Ask" action on a selection
// or on nothing.
#include "AppEndToEndTest.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::fetch;
using test::waitUntil;
using test::xdotool;

class DictationEndToEndTest : public test::AppEndToEndTest {};

TEST_F(DictationEndToEndTest, HeldKeyDictatesIntoTheFocusedFieldAndLogsTheRow) {
    asr.onText("end",
               {test::PeerAction::text(R"({"type":"final","text":"hello world","language":"en"})"),
                test::PeerAction::text(R"({"type":"done"})")});
    cleanup.respondWith(
        test::PeerResponse::events().send("event: token\ndata: {\"text\":\"Hello world.\"}\n\n"
                                          "event: done\ndata: {\"version\":\"1\"}\n\n"));

    test::FakeTrayWatcher watcher(QDBusConnection::sessionBus());
    ASSERT_TRUE(watcher.start());
    ASSERT_NO_FATAL_FAILURE(launchReady());
    desktop->clearField();
    desktop->focusTarget();
    hold("Super_R", 1500ms);

    ASSERT_TRUE(desktop->waitForField("Hello world.")) << output().toStdString();
    ASSERT_GE(asr.connectionCount(), 1);
    const test::PeerConnection connection = asr.connection(0);
    EXPECT_EQ(connection.token, session.accessToken);
    qsizetype pcm = 0;
    QStringList texts;
    for (const test::PeerFrame& frame : connection.frames) {
        if (frame.binary) {
            pcm += frame.data.size();
        } else {
            texts.append(frame.type());
        }
    }
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), "start");
    EXPECT_EQ(texts.last(), "end");
    EXPECT_GT(pcm, 32000) << "about the 1.5 s of the hold";
    EXPECT_LT(pcm, 32000 * 4);

    ASSERT_EQ(cleanup.requests().size(), 1u);
    EXPECT_EQ(cleanup.requests()[0].json().value("transcript").toString(), "hello world");
    EXPECT_EQ(cleanup.requests()[0].header("authorization"),
              "Bearer " + session.accessToken.toUtf8());

    // The chain verifies the landing after the keys are typed; the row follows its answer.
    ASSERT_TRUE(waitUntil([&] { return output().contains("inject report: strategy="); }, 20s))
        << output().toStdString();
    test::spin(1s);
    app.terminate();  // Quit
    ASSERT_TRUE(app.waitForFinished(15000));
    auto store =
        LocalStore::open(QUrl::fromLocalFile(home.path() + "/.local/share/Halvoro/store.db"));
    ASSERT_TRUE(store);
    auto rows = fetch(
        (*store)->dictationLog.entries(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 10));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u) << output().toStdString();
    const DictationLogEntry& row = rows->front();
    EXPECT_EQ(row.language, "en");
    EXPECT_EQ(row.rawAsr, "hello world");
    EXPECT_EQ(row.cleanedText, "Hello world.");
    EXPECT_TRUE(row.success);
    EXPECT_TRUE(row.appBundleID.has_value());
    EXPECT_NE(row.injectionStrategy, "fail");
    ASSERT_TRUE(row.durationMs.has_value());
    EXPECT_GT(*row.durationMs, 1000);
}

TEST_F(DictationEndToEndTest, AskOverTheSelectedFieldTextReplacesIt) {
    asr.onText(
        "end",
        {test::PeerAction::text(R"({"type":"final","text":"fix the spelling","language":"en"})"),
         test::PeerAction::text(R"({"type":"done"})")});
    assist.respondWith(
        test::PeerResponse::events().send(test::sse::event("meta", R"({"disposition":"replace"})") +
                                          test::sse::token("the draft") + test::sse::done("1")));
    test::FakeTrayWatcher watcher(QDBusConnection::sessionBus());
    ASSERT_TRUE(watcher.start());
    ASSERT_NO_FATAL_FAILURE(launchReady());
    desktop->focusTarget();
    desktop->clearField();
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "teh draft"}));
    ASSERT_TRUE(desktop->waitForField("teh draft"));
    ASSERT_TRUE(desktop->ask("selectall", "selected"));

    hold("Shift_R", 1200ms);

    ASSERT_TRUE(desktop->waitForField("the draft")) << output().toStdString();
    ASSERT_EQ(assist.requests().size(), 1u);
    const QJsonObject body = assist.requests()[0].json();
    EXPECT_EQ(body.value("mode").toString(), "selection");
    EXPECT_EQ(body.value("selectedText").toString(), "teh draft");
    EXPECT_EQ(body.value("command").toString(), "fix the spelling");
}

TEST_F(DictationEndToEndTest, AskWithNothingSelectedAnswersInThePanelWithoutTakingTheFocus) {
    asr.onText(
        "end",
        {test::PeerAction::text(R"({"type":"final","text":"what is a haiku","language":"en"})"),
         test::PeerAction::text(R"({"type":"done"})")});
    assist.respondWith(test::PeerResponse::events().send(test::sse::token("A short poem.") +
                                                         test::sse::done("1")));
    test::FakeTrayWatcher watcher(QDBusConnection::sessionBus());
    ASSERT_TRUE(watcher.start());
    ASSERT_NO_FATAL_FAILURE(launchReady());
    desktop->focusTarget();
    desktop->clearField();
    const QString target = focusedWindowName();

    hold("Shift_R", 1200ms);

    ASSERT_TRUE(waitUntil([&] { return output().contains("Answer panel -> displaying"); }, 20s))
        << output().toStdString();
    ASSERT_EQ(assist.requests().size(), 1u);
    EXPECT_EQ(assist.requests()[0].json().value("mode").toString(), "ask");
    QProcess info;
    info.start("xwininfo", {"-name", "Halvoro Answer"});
    info.waitForFinished(5000);
    const QString panel = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(panel.contains("Map State: IsViewable")) << panel.toStdString();
    EXPECT_EQ(focusedWindowName(), target) << "the X focus stays on the target";
    EXPECT_FALSE(output().contains("inject start")) << "nothing is inserted";
}

}  // namespace
}  // namespace halvoro
