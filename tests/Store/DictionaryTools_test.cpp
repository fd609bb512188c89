/*
 * Checks the pure dictionary helpers that work on in-memory entry lists: the snapper's regex
 * pattern and replacement, the canonical term list, and substring search with and without a
 * prebuilt index. Most tests are case tables. Two compare an implementation against a reference:
 * snap against a single joint-pattern search written here, and the search index against filter
 * over many awkward queries.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <random>

#include "Store/DictionarySearch.h"
#include "Store/DictionarySnapper.h"
#include "Store/DictionaryTerms.h"
#include "StoreTestSupport.h"
#include "Support/IcuRegex.h"
#include "Support/Text.h"

using namespace halvoro;

namespace {

// Converts through fromUtf8 so non-ASCII literals such as münchen arrive as the right QString.
std::vector<DictionaryEntry> entries(
    std::initializer_list<std::pair<const char*, const char*>> pairs) {
    std::vector<DictionaryEntry> out;
    for (const auto& [phrase, canonical] : pairs) {
        out.push_back(
            test::dictionaryEntry(QString::fromUtf8(phrase), QString::fromUtf8(canonical)));
    }
    return out;
}

}  // namespace

// münchen (7 characters) comes before iphone (6): longer phrases go first, so a longer alternative
// wins over a shorter one starting at the same spot. Phrases of plain ASCII get ASCII
// letter-and-digit lookarounds, while the others get \b.
TEST(DictionarySnapper, PatternPutsLongerPhrasesFirstAndLookaroundsOnAsciiOnly) {
    EXPECT_EQ(DictionarySnapper::pattern(entries({{"iphone", "iPhone"}, {"münchen", "München"}})),
              QString::fromUtf8("\\bmünchen\\b|(?<![A-Za-z0-9])iphone(?![A-Za-z0-9])"));
    // Entries whose phrase equals their canonical, or whose phrase is blank, add no alternative,
    // and a regex metacharacter such as the dot is escaped.
    EXPECT_EQ(DictionarySnapper::pattern(entries({{"a.b", "AB"}, {"same", "same"}, {" ", "x"}})),
              QString("(?<![A-Za-z0-9])a\\.b(?![A-Za-z0-9])"));
    // CR LF is one character, so "x\r\nyz" is shorter than "abcde" and goes after it.
    EXPECT_EQ(DictionarySnapper::pattern(entries({{"x\r\nyz", "X"}, {"abcde", "ABCDE"}})),
              QString("(?<![A-Za-z0-9])abcde(?![A-Za-z0-9])|"
                      "(?<![A-Za-z0-9])x\\\r\\\nyz(?![A-Za-z0-9])"));
    // An empty list gives an empty pattern, which snapWithJointPattern below treats as nothing to
    // replace.
    EXPECT_TRUE(DictionarySnapper::pattern({}).isEmpty());
}

TEST(DictionarySnapper, ReplacesWholeWordOccurrencesInAnyCase) {
    struct Case {
        std::vector<DictionaryEntry> entries;
        const char* text;
        const char* expected;
    };
    const auto iphone = entries({{"iphone", "iPhone"}});
    const auto newYork = entries({{"new york", "New York"}, {"new york city", "New York City"}});
    const auto munich = entries({{"münchen", "München"}});
    // Only whole words match, so iphones and myiphone stay. Matching ignores case and writes the
    // canonical spelling. At a given position the longest phrase wins (new york city), but once
    // new york has matched, the overlapping york city can't match. Phrases and canonicals are
    // trimmed, including non-breaking and ideographic spaces. A blank canonical, or one equal to
    // its phrase after trimming, changes nothing. The first entry for a phrase wins, as with Foo
    // and foo.
    const std::vector<Case> cases = {
        {iphone, "", ""},
        {iphone, "I use an IPHONE daily", "I use an iPhone daily"},
        {iphone, "iphones and myiphone", "iphones and myiphone"},
        {iphone, "iphone, iPhone; IPhone!", "iPhone, iPhone; iPhone!"},
        {entries({{"mr.", "Mr."}}), "ask mr. smith", "ask Mr. smith"},
        {newYork, "see new york city now", "see New York City now"},
        {newYork, "new york is big", "New York is big"},
        {entries({{"york city", "York City"}, {"new york", "New York"}}), "new york city",
         "New York city"},
        {munich, "in münchen heute", "in München heute"},
        {munich, "münchener", "münchener"},
        {munich, "MÜNCHEN", "München"},
        {entries({{"a.b", "A.B"}}), "axb a.b", "axb A.B"},
        {entries({{" Foo ", "FOO"}, {"foo", "Foo"}}), "foo Foo fOO", "FOO FOO FOO"},
        {entries({{"same", " same "}, {"blank", "  "}}), "same blank", "same blank"},
        {entries({{"ok", "okay"}, {"btw", "by the way"}}), "btw ok btw",
         "by the way okay by the way"},
        {entries({{"c++", "C++"}, {"(x)", "[x]"}}), "use c++ (x)", "use C++ [x]"},
        {entries({{"teh", "the"}}), "😀teh😀", "😀the😀"},
        {entries({{"teh\u00A0", "the\u3000"}}), "teh x", "the x"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(DictionarySnapper::snap(text, c.entries), QString::fromUtf8(c.expected))
            << c.text;
    }
}

// The single search over the whole text with the joint pattern, replacing from the last
// match to the first: what snapping must do, however it finds the matches.
QString snapWithJointPattern(const QString& text, const std::vector<DictionaryEntry>& list) {
    const QString pattern = DictionarySnapper::pattern(list);
    if (text.isEmpty() || pattern.isEmpty()) {
        return text;
    }
    // Maps each lowercased trimmed phrase to its trimmed canonical with the same filtering the
    // pattern uses. The first entry for a lowercased phrase wins; later ones are skipped.
    QHash<QString, QString> table;
    for (const auto& entry : list) {
        const QString phrase = Text::trim(entry.phrase);
        const QString canonical = Text::trim(entry.canonical);
        if (!phrase.isEmpty() && !canonical.isEmpty() && phrase != canonical &&
            !table.contains(Text::lowercased(phrase))) {
            table.insert(Text::lowercased(phrase), canonical);
        }
    }
    // Matching is case-insensitive, so the matched text may differ in case from its phrase. The
    // lookup lowercases it, and a match whose lowercased text has no key is left unchanged.
    const auto regex = IcuRegex::compile(pattern, IcuRegex::caseInsensitive);
    QString result = text;
    const auto matches = regex->matches(text);
    // Replacing from the last match backwards keeps the start offsets of earlier matches valid,
    // even when a canonical differs in length from the text it replaces.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        // Reading from result equals reading from text here, since only positions after this match
        // have changed so far.
        const QString matched = result.mid(it->whole.start, it->whole.length);
        const auto found = table.constFind(Text::lowercased(matched));
        if (found != table.constEnd()) {
            result.replace(it->whole.start, it->whole.length, *found);
        }
    }
    return result;
}

// Random texts are built from pieces that stress case mapping (ß and SS, the fi ligature, the
// Kelvin sign, final sigma, dotted I), punctuation inside phrases, adjacent phrases and surrogate
// pairs. For each text, snap must give the same string as the reference.
TEST(DictionarySnapper, AgreesWithTheJointPatternSearchOnAwkwardText) {
    const auto list = entries({{"ss", "SS!"},
                               {"ß", "sz"},
                               {"fix", "FIX"},
                               {"ﬁ", "fi-lig"},
                               {"kelvin", "Kelvin"},
                               {"k", "K."},
                               {"σος", "ΣΟΣ"},
                               {"i̇stanbul", "Istanbul"},
                               {"e.g.", "for example"},
                               {"42", "forty-two"},
                               {"a b", "A B"},
                               {"ab", "AB"},
                               {"😀x", "smile-x"},
                               {"über", "Über"},
                               {"_x", "underscore"}});
    const QStringList pieces = {
        "ss",  "SS",  "ß",    "ẞ",   "ﬁx",  "FIX",      "fix",      "ﬁ",    "Kelvin", "KELVIN",
        "k",   "K",   "K",    "ΣΟΣ", "σος", "İstanbul", "istanbul", "e.g.", "E.G.",   "42",
        "x42", "a b", "A  B", "ab",  "😀x",  "😀X",       "über",     "ÜBER", "_x",     "x_x",
        " ",   ".",   "-",    "é",   "a",   "b",        "\n"};
    // A fixed seed makes the 300 texts the same on every run, so a failure can be reproduced.
    std::mt19937 random(3);
    for (int round = 0; round < 300; ++round) {
        QString text;
        // random() % 12 is 0 to 11, so each text has 1 to 12 pieces.
        const int count = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            text += pieces[static_cast<qsizetype>(random() % pieces.size())];
        }
        EXPECT_EQ(DictionarySnapper::snap(text, list), snapWithJointPattern(text, list))
            << text.toStdString();
    }
}

// terms returns trimmed canonicals by weight descending, dropping blanks and repeats. A2 and B2
// both weigh 2, and A2's phrase a sorts first. B2 from c is a repeat, d's blank canonical is
// dropped, and Spaced comes last at 0.1 with its spaces trimmed.
TEST(DictionaryTerms, CanonicalSpellingsByWeightThenPhraseWithoutRepeats) {
    std::vector<DictionaryEntry> list = {
        test::dictionaryEntry("a", "A1", 1.0),
        test::dictionaryEntry("b", "B2", 2.0),
        test::dictionaryEntry("a", "A2", 2.0, "second-a"),
        test::dictionaryEntry("c", "B2", 0.5),
        test::dictionaryEntry("d", "   ", 3.0),
        test::dictionaryEntry("e", "  Spaced ", 0.1),
    };
    EXPECT_EQ(DictionaryTerms::terms(list), (QStringList{"A2", "B2", "A1", "Spaced"}));
    // Equal weights go by phrase in code-point order: upper case first.
    EXPECT_EQ(DictionaryTerms::terms(
                  {test::dictionaryEntry("alpha", "x"), test::dictionaryEntry("Zeta", "y")}),
              (QStringList{"y", "x"}));
}

// The query is trimmed and lowercased, then looked for as a substring of the lowercased phrase or
// canonical. Results keep list order, and a blank query returns the whole list.
TEST(DictionarySearch, MatchesTrimmedLowercasedQueryInPhraseOrCanonical) {
    const std::vector<DictionaryEntry> list = {
        test::dictionaryEntry("iphone", "x"),
        test::dictionaryEntry("y", "iPhone"),
        test::dictionaryEntry("android", "Android"),
    };
    const auto found = DictionarySearch::filter(list, "  PHONE ");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].phrase, "iphone");
    EXPECT_EQ(found[1].phrase, "y");
    EXPECT_EQ(DictionarySearch::filter(list, " \t "), list);
    EXPECT_TRUE(DictionarySearch::filter(list, "zzz").empty());
}

// The index folds the texts once; each query must keep exactly what filter keeps.
TEST(DictionarySearch, IndexMatchesWhatFilterKeeps) {
    // The entries include characters with awkward case mappings, an empty phrase, an unpaired
    // surrogate and the replacement character. An index that folded differently from filter would
    // show up as a mismatch on some query.
    const std::vector<DictionaryEntry> list = {
        test::dictionaryEntry("iphone", "x"),
        test::dictionaryEntry("y", "iPhone"),
        test::dictionaryEntry("ab", "cd"),
        test::dictionaryEntry(QString::fromUtf8("Straße"), QString::fromUtf8("İstanbul")),
        test::dictionaryEntry("phone", "phone"),
        test::dictionaryEntry("", "Solo"),
        test::dictionaryEntry(QString::fromUtf8("ÅNGSTRÖM"), "angstrom"),
        test::dictionaryEntry(QString("lone") + QChar(0xD800) + "x", "Broken"),
        test::dictionaryEntry("after", QString::fromUtf8("\uFFFD")),
    };
    // The index keeps the entries in order, and matches returns row positions into them, which are
    // mapped back here for comparison.
    const DictionarySearch::Index index(list);
    EXPECT_EQ(index.entries(), list);
    for (const QString& query :
         {QString(), QString("  "), QString("PHONE"), QString(" phone "), QString("bc"),
          QString("abcd"), QString("b"), QString("d"), QString::fromUtf8("STRASSE"),
          QString::fromUtf8("straße"), QString::fromUtf8("i̇stan"), QString("solo"),
          QString::fromUtf8("ångström"), QString(QChar(QChar::Null)), QString("zzz"), QString("x"),
          QString("e"), QString(QChar(0xD800)), QString::fromUtf8("\uFFFD")}) {
        SCOPED_TRACE(query.toStdString());
        std::vector<DictionaryEntry> found;
        for (std::size_t row : index.matches(query)) {
            found.push_back(index.entries()[row]);
        }
        EXPECT_EQ(found, DictionarySearch::filter(list, query));
    }
    // A default-built index has no entries, so any query finds nothing.
    EXPECT_TRUE(DictionarySearch::Index().matches("a").empty());
}
