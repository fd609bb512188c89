/*
 * Tests the pure steps of building an assist request: the JSON body each mode sends and reading it
 * back, cutting text to a UTF-16 length without splitting characters, choosing between a selection
 * command, a question or nothing, and capping a captured selection. Each table-driven test loops
 * over named cases and streams the name into every expectation, so a failure message says which
 * case broke.
 */
#include <gtest/gtest.h>

#include "Assist/AssistRequestBody.h"
#include "Assist/AssistSessionPlan.h"
#include "Assist/CapToUTF16Units.h"
#include "Assist/DictationRoute.h"
#include "Assist/SelectionSnapshot.h"
#include "AssistPrinters.h"

using namespace halvoro;

namespace {

using Body = AssistRequestBody;

}  // namespace

// By the table, encoding writes keys in sorted order with no whitespace. An absent optional member
// is left out entirely, while a present empty one, such as styleNotes "", is kept. Dictionary
// entries are repeated as given, duplicates included.
TEST(AssistRequestBody, EncodesOneFlatObjectWithSortedKeysPerMode) {
    const struct {
        const char* name;
        Body body;
        AssistMode mode;
        const char* json;
    } cases[] = {
        {"translate",
         {Body::Translate{"Guten Morgen", "en", {"Halvoro"}, "de", "simplified"}},
         AssistMode::translate,
         R"({"dictionary":["Halvoro"],"language":"de","mode":"translate",)"
         R"("scriptPreference":"simplified","targetLanguage":"en","transcript":"Guten Morgen"})"},
        {"polish with style notes",
         {Body::Polish{"so um yes", "formal", {}, "Short sentences.", "en", "traditional"}},
         AssistMode::polish,
         R"({"dictionary":[],"language":"en","mode":"polish","scriptPreference":"traditional",)"
         R"("styleNotes":"Short sentences.","tone":"formal","transcript":"so um yes"})"},
        {"polish without style notes",
         {Body::Polish{"t", "casual", {"a", "a"}, std::nullopt, "en", "simplified"}},
         AssistMode::polish,
         R"({"dictionary":["a","a"],"language":"en","mode":"polish",)"
         R"("scriptPreference":"simplified","tone":"casual","transcript":"t"})"},
        {"selection with everything",
         {Body::Selection{"make it shorter", "A long text.", "neutral", "", "en", "simplified"}},
         AssistMode::selection,
         R"({"command":"make it shorter","language":"en","mode":"selection",)"
         R"("scriptPreference":"simplified","selectedText":"A long text.","styleNotes":"",)"
         R"("tone":"neutral"})"},
        {"selection without tone or notes",
         {Body::Selection{"c", " ", std::nullopt, std::nullopt, "fr", "simplified"}},
         AssistMode::selection,
         R"({"command":"c","language":"fr","mode":"selection","scriptPreference":"simplified",)"
         R"("selectedText":" "})"},
        {"ask",
         {Body::Ask{"What is \"SSE\"?", std::nullopt, "en", "simplified"}},
         AssistMode::ask,
         R"({"language":"en","mode":"ask","question":"What is \"SSE\"?",)"
         R"("scriptPreference":"simplified"})"},
        {"ask with selected text",
         {Body::Ask{"q", "sel", "en", "s"}},
         AssistMode::ask,
         R"({"language":"en","mode":"ask","question":"q","scriptPreference":"s",)"
         R"("selectedText":"sel"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.body.mode(), c.mode) << c.name;
        EXPECT_EQ(c.body.toJson(), QByteArray(c.json)) << c.name;
        // Round trip: parsing the exact encoded text must give back an equal body, so every member
        // the encoder writes must also be read.
        EXPECT_EQ(Body::fromJson(c.json), c.body) << c.name;
    }
}

// fromJson gives nullopt for an unknown mode or a missing required member. It ignores unknown
// extra keys such as future.
TEST(AssistRequestBody, ReadingNeedsAKnownModeAndTheRequiredMembers) {
    EXPECT_EQ(Body::fromJson(R"({"mode":"summarize","question":"q","language":"en",)"
                             R"("scriptPreference":"s"})"),
              std::nullopt);
    EXPECT_EQ(Body::fromJson(R"({"mode":"ask","language":"en","scriptPreference":"s"})"),
              std::nullopt);
    // selectedText is optional, but when present it must be a string; a number rejects the whole
    // body rather than being dropped.
    EXPECT_EQ(Body::fromJson(R"({"mode":"ask","question":"q","language":"en",)"
                             R"("scriptPreference":"s","selectedText":4})"),
              std::nullopt);
    EXPECT_EQ(Body::fromJson(R"({"mode":"ask","question":"q","language":"en",)"
                             R"("scriptPreference":"s","future":true})"),
              (Body{Body::Ask{"q", std::nullopt, "en", "s"}}));
}

// capToUTF16Units keeps the longest prefix of whole characters whose UTF-16 length fits. With
// limit 9, "a" (1) plus the 8-unit family (three 2-unit people and two 1-unit joiners) fits
// exactly and "b" goes. With limit 8 the pair would need 9, so only "a" stays. The accented e is 2
// units as one character, so limit 1 gives "". Zero or negative limits give an empty string.
TEST(CapToUTF16Units, KeepsWholeCharactersWithinTheLimit) {
    const QString thumbsUp = QString::fromUtf8("\U0001F44D");  // 2 units
    const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");  // 8
    const struct {
        const char* name;
        std::int64_t limit;
        QString text;
        QString expected;
    } cases[] = {
        {"fits", 5, "hello", "hello"},
        {"cut ascii", 3, "hello", "hel"},
        {"surrogate pair not split", 3, "ab" + thumbsUp, "ab"},
        {"cluster of several code points dropped whole", 9, "a" + family + "b", "a" + family},
        {"cluster crossing the limit", 8, "a" + family, "a"},
        {"combining mark stays with its letter", 1, QString::fromUtf8("e\u0301x"), ""},
        {"zero", 0, "abc", ""},
        {"negative", -1, "abc", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(capToUTF16Units(c.limit, c.text), c.expected) << c.name;
    }
}

// Plan::make gives EmptyCommand for a whitespace-only transcript, even with a selection. Otherwise
// a present, non-empty selection (whitespace counts) gives a Selection with both strings
// unchanged, and a missing or empty selection gives an Ask. The question is capped at 2000 UTF-16
// units: 1999 letters plus a 2-unit emoji would be 2001, so the emoji is dropped whole.
TEST(AssistSessionPlan, DecidesBetweenSelectionAskAndNothing) {
    using Plan = AssistSessionPlan;
    const QString letters1999(1999, 'a');
    const struct {
        const char* name;
        QString transcript;
        std::optional<QString> selection;
        Plan expected;
    } cases[] = {
        {"blank transcript", " \n\t", std::nullopt, {Plan::EmptyCommand{}}},
        {"blank transcript with selection", "\n", "text", {Plan::EmptyCommand{}}},
        {"selection",
         " shorten this ",
         "Some text",
         {Plan::Selection{" shorten this ", "Some text"}}},
        {"blank selection counts", "go", " ", {Plan::Selection{"go", " "}}},
        {"empty selection asks", "why?", "", {Plan::Ask{"why?"}}},
        {"no selection asks", "why?", std::nullopt, {Plan::Ask{"why?"}}},
        {"2001 letters", QString(2001, 'x'), std::nullopt, {Plan::Ask{QString(2000, 'x')}}},
        {"emoji across the limit",
         letters1999 + QString::fromUtf8("\U0001F600"),
         std::nullopt,
         {Plan::Ask{letters1999}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Plan::make(c.transcript, c.selection), c.expected) << c.name;
    }
}

// Capping applies only to a present text. The app value passes through as given. An empty text
// stays an empty string, but hasText reports false for it. 19999 letters plus a 2-unit emoji
// exceed the cap, so the emoji is dropped whole.
TEST(SelectionSnapshot, CapsThePresentTextOnly) {
    EXPECT_EQ(SelectionSnapshot::make(std::nullopt, "app"),
              (SelectionSnapshot{std::nullopt, "app"}));
    const auto empty = SelectionSnapshot::make(QString(""), std::nullopt);
    EXPECT_EQ(empty.text, QString(""));
    EXPECT_FALSE(empty.hasText());
    const auto big = SelectionSnapshot::make(QString(19999, 'a') + QString::fromUtf8("\U0001F600"),
                                             std::nullopt);
    EXPECT_EQ(big.text, QString(19999, 'a'));
    EXPECT_TRUE(big.hasText());
    // dictationRoute maps true to polish and false to cleanup.
    EXPECT_EQ(dictationRoute(true), DictationRoute::polish);
    EXPECT_EQ(dictationRoute(false), DictationRoute::cleanup);
}
