/*
 * Tests the text statistics: WordCounter's counting rules, words per minute and seconds saved
 * against a typing rate, the personalization score's weighted signals, and the history list's
 * relative times, app names and language names. Each test drives one pure function through a table
 * of inputs and expected results.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Support/DictationStatistics.h"
#include "Support/HistoryFormat.h"
#include "Support/PersonalizationScore.h"
#include "Support/WordCounter.h"

using namespace halvoro;

// Each Han character counts as one word, and each whitespace-separated run containing letters or
// digits counts as one more. By these cases, a trimmed text of one character counts zero, as does
// the exact marker <EMPTY>, while lower-case <empty> is an ordinary token.
TEST(WordCounter, CountsHanCharactersAndTokensWithLettersOrDigits) {
    const struct {
        const char* text;
        std::int64_t words;
    } cases[] = {
        {"a", 0},
        {"中", 0},
        {"  中\n", 0},
        {"<EMPTY>", 0},
        {"  <EMPTY> \n", 0},
        {"<empty>", 1},
        {"中文", 2},
        {"中文abc", 3},
        {"abc中文def", 4},
        {"! ? … — ,", 0},
        {"2024", 1},
        {"Hello, world!", 2},
        {"hello   world\tagain\nnow", 4},
        {"我今天用 Halvoro 写了 3 封邮件。", 11},
        {"café naïve Привет مرحبا", 4},
        {"e-mail don't", 2},
        {"!中", 1},               // the "!" left beside a Han character is punctuation alone
        {"𠀀𠀁", 2},              // Han outside the basic plane
        {"ab\u00a0cd", 2},        // no-break space separates
        {"日本語のテキスト", 4},  // kana are letters, not Han: 日本語 + "のテキスト"
    };
    // For example, 我今天用 Halvoro 写了 3 封邮件。 counts 4 + 1 + 2 + 1 + 3 = 11, and the final full stop
    // adds nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(WordCounter::count(QString::fromUtf8(c.text)), c.words) << c.text;
    }
}

TEST(DictationStatistics, WordsPerMinuteAndSecondsSaved) {
    // A zero or negative duration has no rate. Otherwise words are scaled to a minute and rounded,
    // so 1 word in 120000 ms is 0.5 and gives 1, and the maximum word count over 1 ms still
    // returns the maximum.
    EXPECT_EQ(wordsPerMinute(10, 0), std::nullopt);
    EXPECT_EQ(wordsPerMinute(10, -5), std::nullopt);
    EXPECT_EQ(wordsPerMinute(150, 60000), 150);
    EXPECT_EQ(wordsPerMinute(1, 120000), 1);  // 0.5 rounds away from zero
    EXPECT_EQ(wordsPerMinute(1, 180000), 0);
    EXPECT_EQ(wordsPerMinute(std::numeric_limits<std::int64_t>::max(), 1),
              std::numeric_limits<std::int64_t>::max());

    const struct {
        std::int64_t words, ms, rate, saved;
    } cases[] = {
        {40, 60000, 40, 0}, {80, 30000, 40, 90}, {10, 60000, 40, 0}, {1, 1000, 40, 1},
        {1, 500, 40, 1},    {0, 0, 40, 0},       {50, 74500, 40, 1},  // 0.5 rounds up
        {5, 1000, 0, 0},  // no sensible rate: nothing saved
    };
    for (const auto& c : cases) {
        EXPECT_EQ(secondsSaved(c.words, c.ms, c.rate), c.saved) << c.words << " " << c.ms;
    }
    EXPECT_EQ(typingWordsPerMinute, 40);
}

TEST(PersonalizationScore, SignalsInOrderWithTheirPoints) {
    // The breakdown lists six signals in a fixed order, each with earned and maximum points; the
    // maxima sum to 100.
    const PersonalizationScore empty(PersonalizationInputs{});
    const std::vector<PersonalizationScore::Signal> zero{
        {"Dictionary terms", 0, 30}, {"Corrections learned", 0, 25},  {"Style notes", 0, 15},
        {"Tone configured", 0, 10},  {"Languages configured", 0, 10}, {"Sustained usage", 0, 10},
    };
    EXPECT_EQ(empty.breakdown, zero);
    EXPECT_EQ(empty.total(), 0);

    const PersonalizationScore full(PersonalizationInputs{100, 20, 999, true, 3, 30});
    EXPECT_EQ(full.total(), 100);

    PersonalizationInputs partial;
    partial.styleNotesLength = 100;
    partial.corrections = 10;
    partial.dictionaryTerms = -4;
    partial.configuredLanguageCount = 1;
    // Partial inputs round half up. Ten corrections earn 12.5, rounded to 13 of 25, and a
    // 100-character note earns 7.5, rounded to 8 of 15. One language earns 5 of 10, and negative
    // dictionary terms earn 0, for 26 in all.
    const PersonalizationScore score(partial);
    EXPECT_EQ(score.breakdown[0].earned, 0);   // negative
    EXPECT_EQ(score.breakdown[1].earned, 13);  // 12.5
    EXPECT_EQ(score.breakdown[2].earned, 8);   // 7.5
    EXPECT_EQ(score.breakdown[4].earned, 5);
    EXPECT_EQ(score.total(), 26);
    EXPECT_NE(score, empty);
}

TEST(HistoryFormat, RelativeTime) {
    const struct {
        std::int64_t age;
        const char* text;
    } cases[] = {
        {-500, "just now"},       {0, "just now"},           {59, "just now"},
        {60, "1 min ago"},        {3599, "59 min ago"},      {3600, "1 hr ago"},
        {86399, "23 hr ago"},     {86400, "Yesterday"},      {172799, "Yesterday"},
        {172800, "2 days ago"},   {604799, "6 days ago"},    {604800, "1 weeks ago"},
        {2591999, "4 weeks ago"}, {2592000, "1 months ago"}, {31536000, "12 months ago"},
    };
    const std::int64_t now = 1'700'000'000;
    // Age is now minus the timestamp. Under 60 s, including negative ages, reads just now; then
    // come minutes and hours, Yesterday from one full day, and days. Weeks start at 604800 s and
    // months at 2592000 s, so 31536000 s shows 12 months.
    for (const auto& c : cases) {
        EXPECT_EQ(HistoryFormat::relativeTime(now - c.age, now), c.text) << c.age;
    }
    // Extreme arguments whose difference would not fit in int64 still read just now.
    EXPECT_EQ(HistoryFormat::relativeTime(std::numeric_limits<std::int64_t>::max(),
                                          std::numeric_limits<std::int64_t>::min()),
              "just now");
}

TEST(HistoryFormat, AppAndLanguageNames) {
    const struct {
        std::optional<QString> bundle;
        const char* name;
    } apps[] = {
        {std::nullopt, "Unknown app"},
        {QString(), "Unknown app"},
        {"com.apple.Safari", "Safari"},
        {"com.googlecode.iterm2.iTerm2", "iTerm2"},
        {"com.tinyspeck.slackmacgap", "Slackmacgap"},
        {"org.mozilla.firefox.", "Firefox"},
        {"...", "..."},
        {"code", "Code"},
        {QString::fromUtf8("org.example.straße"), "Straße"},
        {QString::fromUtf8("org.example.ßig"), "SSig"},
    };
    // The name is the last non-empty dot-separated component with its first letter upper-cased. A
    // trailing dot is skipped, text of only dots is left unchanged, and ß upper-cases to SS,
    // giving SSig.
    for (const auto& c : apps) {
        EXPECT_EQ(HistoryFormat::appName(c.bundle), QString::fromUtf8(c.name))
            << c.bundle.value_or("(none)").toStdString();
    }

    // A catalogued code shows its native name, an unknown one its upper-cased code, and an empty
    // or absent code an em dash.
    EXPECT_EQ(HistoryFormat::languageName(QString("zh")), QString::fromUtf8("中文"));
    EXPECT_EQ(HistoryFormat::languageName(QString("yue")), "YUE");
    EXPECT_EQ(HistoryFormat::languageName(QString()), QString::fromUtf8("—"));
    EXPECT_EQ(HistoryFormat::languageName(std::nullopt), QString::fromUtf8("—"));
}
