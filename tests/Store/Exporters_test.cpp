#include <gtest/gtest.h>

#include "Store/DictionaryExporter.h"
#include "Store/HistoryExporter.h"
#include "StoreTestSupport.h"

using namespace halvoro;

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

}  // namespace

TEST(DictionaryExporter, ExportWritesOneTabSeparatedLinePerEntry) {
    EXPECT_EQ(DictionaryExporter::exportText(
                  {test::dictionaryEntry("okay", "OK"), test::dictionaryEntry("jason", "JSON")}),
              "okay\tOK\njason\tJSON\n");
    EXPECT_EQ(DictionaryExporter::exportText({}), "");
}

TEST(DictionaryExporter, ParseSkipsBlankCommentAndPhraselessLines) {
    struct Case {
        const char* text;
        Pairs expected;
    };
    const std::vector<Case> cases = {
        {"# my terms\n\njason\tJSON\n  tee shirt \t T-shirt \nsolo\n",
         {{"jason", "JSON"}, {"tee shirt", "T-shirt"}, {"solo", "solo"}}},
        {"a\tb\tc", {{"a", "b\tc"}}},
        {"a\t   ", {{"a", "a"}}},
        {"\tx", {}},
        {"  #note\tx", {}},
        {"one\tOne\r\ntwo\tTwo\r\n", {{"one", "One"}, {"two", "Two"}}},
        {"x\u2028y\u0085z\fw", {{"x", "x"}, {"y", "y"}, {"z", "z"}, {"w", "w"}}},
        {"\u3000ideo\u3000\tI\u00a0", {{"ideo", "I"}}},
        {"dup\tA\ndup\tB\n", {{"dup", "A"}, {"dup", "B"}}},
        {"#entry\tbroken\\q\tx\n#entry\tno-canonical\n", {}},  // malformed escaped lines
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DictionaryExporter::parse(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST(DictionaryExporter, ExportThenParseGivesBackTheSameEntries) {
    const std::vector<std::pair<QString, QString>> pairs = {
        {"okay", "OK"},
        {"multi", "tab\tinside"},
        {"#hashtag", "Hashtag"},
        {"  #spaced", "x"},
        {"tab\tphrase", "T"},
        {"line\nbreak", "L\r\nB"},
        {"para\u2029sep", "P\u0085Q"},
        {"trailing ", " lead"},
        {"back\\slash", "\\t literal"},
        {"empty canonical", ""},
        {"Ärger", "ärger"},
    };
    std::vector<DictionaryEntry> list;
    for (const auto& [phrase, canonical] : pairs) {
        list.push_back(test::dictionaryEntry(phrase, canonical));
    }
    const QString text = DictionaryExporter::exportText(list);
    EXPECT_EQ(DictionaryExporter::parse(text), pairs);
    // Ordinary entries keep the plain line; only the others are escaped.
    const QStringList lines = text.split('\n');
    EXPECT_EQ(lines[0], "okay\tOK");
    EXPECT_EQ(lines[1], "multi\ttab\tinside");
    EXPECT_EQ(lines[2], "#entry\t#hashtag\tHashtag");
    EXPECT_EQ(lines[5], "#entry\tline\\nbreak\tL\\r\\nB");
    EXPECT_EQ(lines[10], QString::fromUtf8("Ärger\tärger"));
    EXPECT_EQ(lines.size(), static_cast<qsizetype>(pairs.size() + 1));
    // A reader of the plain format takes the escaped lines for comments.
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains('\r') || line.contains(QChar(0x2029)));
    }
}

TEST(DictionaryExporter, DecodeAcceptsOnlyUtf8) {
    EXPECT_EQ(DictionaryExporter::decode(QByteArray("caf\xc3\xa9\tCaf\xc3\xa9\n")),
              QString::fromUtf8("café\tCafé\n"));
    EXPECT_EQ(DictionaryExporter::decode(QByteArray("\xef\xbb\xbfok\tOK")), QString("ok\tOK"));
    EXPECT_EQ(DictionaryExporter::decode(QByteArray("caf\xe9\tCaf\xe9\n")),
              std::nullopt);  // Latin-1
    EXPECT_EQ(DictionaryExporter::decode(QByteArray("\xff\xfeo\x00k\x00", 6)), std::nullopt);
    EXPECT_EQ(DictionaryExporter::decode(QByteArray()), QString());
}

TEST(HistoryExporter, WritesHeaderAndOneSingleLineRowPerEntry) {
    EXPECT_EQ(HistoryExporter::exportText({}), "time\tapp\tlanguage\tlanded\ttext\n");

    DictationLogEntry landed = test::logEntry("a", 0);
    landed.appBundleID = "com.apple.TextEdit";
    landed.language = "de";
    landed.success = true;
    landed.cleanedText = "Hallo\nWelt";
    landed.rawAsr = "never exported";
    DictationLogEntry bare{"b", 1700000000};
    DictationLogEntry messy = test::logEntry("c", 951782400);  // 2000-02-29
    messy.cleanedText = "a\tb\r\nc";
    messy.success = false;
    EXPECT_EQ(HistoryExporter::exportText({landed, bare, messy}),
              "time\tapp\tlanguage\tlanded\ttext\n"
              "1970-01-01T00:00:00Z\tcom.apple.TextEdit\tde\tyes\tHallo Welt\n"
              "2023-11-14T22:13:20Z\t\t\tno\t(text not stored)\n"
              "2000-02-29T00:00:00Z\t\ten\tno\ta b  c\n");
}
