// The completeness check of the translation files, on small files that show each fault.
#include <gtest/gtest.h>

#include "TranslationCheck.h"

namespace halvoro::test {
namespace {

// Wraps the given message elements in a Japanese file with a single context,
// halvoro::HomePaneView. Every expected problem starts with that context name.
QByteArray ts(const char* messages) {
    return QByteArray(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>halvoro::HomePaneView</name>
)") + messages +
           "</context>\n</TS>\n";
}

// Each case runs on its own file, and the problems must match in content and in order, one per
// faulty message.
TEST(TranslationCheckTest, FindsEachFaultAndPassesFinishedMessages) {
    struct Case {
        const char* name;
        const char* messages;
        QStringList problems;
    };
    // check builds the same prefix: the context, a colon and the quoted source.
    const QString where = QStringLiteral("halvoro::HomePaneView: \"");
    // Moved placeholders pass because only the set is compared. In the plural case, "one word"
    // passes because it leaves out only %n. The empty second form of "%n days" makes that message
    // unfinished. "%n apps" gains a %1 its source lacks. The vanished and obsolete entries would
    // fail if they were checked, which shows they are skipped.
    const Case cases[] = {
        {"finished, placeholders moved",
         R"(
    <message><source>%1 of %2 words</source><translation>%2 語中 %1 語</translation></message>
    <message><source>Home</source><translation>ホーム</translation></message>)",
         {}},
        {"unfinished",
         R"(
    <message><source>Home</source><translation type="unfinished">ホーム</translation></message>)",
         {where + "Home\": no finished translation"}},
        {"empty and absent",
         R"(
    <message><source>Home</source><translation></translation></message>
    <message><source>History</source></message>)",
         {where + "Home\": no finished translation", where + "History\": no finished translation"}},
        {"a placeholder lost",
         R"(
    <message><source>Hello, %1</source><translation>こんにちは</translation></message>)",
         {where + "Hello, %1\": placeholders none in \"こんにちは\", %1 in the source"}},
        {"a placeholder renumbered",
         R"(
    <message><source>%1 words</source><translation>%2 語</translation></message>)",
         {where + "%1 words\": placeholders %2 in \"%2 語\", %1 in the source"}},
        {"plural forms",
         R"(
    <message numerus="yes"><source>%n words</source><translation>
        <numerusform>one word</numerusform><numerusform>%n words</numerusform></translation></message>
    <message numerus="yes"><source>%n days</source><translation>
        <numerusform>%n día</numerusform><numerusform></numerusform></translation></message>
    <message numerus="yes"><source>%n apps</source><translation>
        <numerusform>%n app %1</numerusform></translation></message>)",
         {where + "%n days\": no finished translation",
          where + "%n apps\": placeholders %1 %n in \"%n app %1\", %n in the source"}},
        {"vanished and obsolete are ignored",
         R"(
    <message><source>Old</source><translation type="vanished">古い</translation></message>
    <message><source>Older</source><translation type="obsolete">古</translation></message>)",
         {}},
    };
    // SCOPED_TRACE names the case in any failure, because every case uses the same expectation
    // line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(translationProblems(ts(c.messages)), c.problems);
    }
}

TEST(TranslationCheckTest, AnUnreadableFileIsAProblem) {
    // The file ends with its context still open, so the reader hits a premature end. No message
    // was seen, so the only problem is the unreadable one.
    const QStringList problems = translationProblems("<TS><context><name>x</name>");
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().startsWith("unreadable")) << problems.first().toStdString();
}

}  // namespace
}  // namespace halvoro::test
