/*
 * Tests the plain-text dictionary import and export and the history export. Dictionary export
 * writes one tab-separated phrase and canonical per line, switching to an escaped #entry line for
 * values the plain form can't carry, and parse reads either form back into pairs. decode and
 * readFile give text only for strict UTF-8, and readFile only from a regular file within
 * maxFileBytes. The history export is checked for its header, its rows and the flattening of tabs
 * and line breaks.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "Store/DictionaryExporter.h"
#include "Store/HistoryExporter.h"
#include "StoreTestSupport.h"

using namespace halvoro;

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

}  // namespace

// Entries keep list order, and each line ends with a newline; an empty list gives an empty string.
TEST(DictionaryExporter, ExportWritesOneTabSeparatedLinePerEntry) {
    EXPECT_EQ(DictionaryExporter::exportText(
                  {test::dictionaryEntry("okay", "OK"), test::dictionaryEntry("jason", "JSON")}),
              "okay\tOK\njason\tJSON\n");
    EXPECT_EQ(DictionaryExporter::exportText({}), "");
}

// Lines are trimmed, including Unicode spaces, and split at the first tab, with the rest, tabs
// included, as the canonical. A missing or blank canonical falls back to the phrase, and an empty
// phrase, a blank line or a # comment gives nothing. CR LF, line and paragraph separators, NEL and
// form feed each end a line. Duplicates are kept. A #entry line that doesn't unescape into both
// fields is skipped.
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

// The round trip covers values the plain format can't hold: a leading #, a tab in the phrase, line
// breaks, surrounding spaces, backslashes and an empty canonical, which plain parsing would
// replace with the phrase.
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
    // A leading # would read as a comment, so this entry is escaped; a tab in the canonical alone
    // still fits the plain form, as the line before shows.
    EXPECT_EQ(lines[2], "#entry\t#hashtag\tHashtag");
    EXPECT_EQ(lines[5], "#entry\tline\\nbreak\tL\\r\\nB");
    EXPECT_EQ(lines[10], QString::fromUtf8("Ärger\tärger"));
    // The final newline leaves an empty last element after split, hence one more than the entries.
    EXPECT_EQ(lines.size(), static_cast<qsizetype>(pairs.size() + 1));
    // A reader of the plain format takes the escaped lines for comments.
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains('\r') || line.contains(QChar(0x2029)));
    }
}

// decode and readFile must agree. Only well-formed UTF-8 is accepted, with a leading byte-order
// mark removed and an empty file giving an empty string. Latin-1, UTF-16, truncated sequences,
// overlong forms, encoded surrogates and code points past the Unicode range are refused.
TEST(DictionaryExporter, ReadFileDecodesStrictUtf8) {
    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<QString> text;  // none: "Couldn't read that file."
    } cases[] = {
        {"UTF-8", "caf\xc3\xa9\tCaf\xc3\xa9\n", QString::fromUtf8("café\tCafé\n")},
        {"byte-order mark dropped", "\xef\xbb\xbfok\tOK", QString("ok\tOK")},
        {"empty", "", QString()},
        {"Latin-1", "caf\xe9\tCaf\xe9\n", std::nullopt},
        {"UTF-16", QByteArray("\xff\xfeo\x00k\x00", 6), std::nullopt},
        {"last character cut after one byte", "ok\tcaf\xc3", std::nullopt},
        {"last character cut after two bytes", "ok\t\xe2\x82", std::nullopt},
        {"overlong encoding", "a\xc0\x80", std::nullopt},
        {"encoded surrogate", "a\xed\xa0\x80", std::nullopt},
        {"beyond U+10FFFF", "a\xf4\x90\x80\x80", std::nullopt},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DictionaryExporter::decode(c.bytes), c.text);
        // Every case overwrites the same file; Truncate clears the bytes left by the previous
        // case.
        const QString path = dir.filePath("import.txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        file.close();
        const auto read = DictionaryExporter::readFile(path);
        if (c.text) {
            ASSERT_TRUE(read.has_value()) << read.error().debugDetail.toStdString();
            EXPECT_EQ(*read, *c.text);
        } else {
            ASSERT_FALSE(read.has_value());
            EXPECT_EQ(read.error().userMessage, "Couldn't read that file.");
            // The debug detail names the path, while the user message stays generic.
            EXPECT_EQ(read.error().debugDetail, "dictionary import: not UTF-8 text: " + path);
        }
    }
}

// readFile refuses anything but a regular file of at most maxFileBytes: a FIFO, a directory, a
// device, a huge sparse file, a file one byte over the limit, and a missing file. Each refusal
// gives the generic user message, with the reason in the debug detail. A file exactly at the
// limit, and a symbolic link to it, are read in full.
TEST(DictionaryExporter, ReadFileRefusesWhatIsNotASmallRegularFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir.filePath("huge.txt");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 1 << 32 is 4294967296 bytes, far over the limit, and cheap to create because resize
        // leaves it sparse.
        ASSERT_TRUE(file.resize(qint64(1) << 32));  // sparse: reading it would take long
    }
    const QString limit = dir.filePath("limit.txt");
    const QString over = dir.filePath("over.txt");
    // One file exactly at the limit and one a byte over it show that the bound is inclusive.
    for (const auto& [path, size] : {std::pair{limit, DictionaryExporter::maxFileBytes},
                                     {over, DictionaryExporter::maxFileBytes + 1}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(size, 'a')), size);
    }
    const QString link = dir.filePath("link.txt");
    // The link is followed and reads as the regular file it points to.
    ASSERT_TRUE(QFile::link(limit, link));

    const struct {
        QString path;
        const char* why;  // none: read
    } cases[] = {
        {fifo, "not a regular file"},
        {dir.path(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {huge, "larger than 8388608 bytes"},
        {over, "larger than 8388608 bytes"},
        {dir.filePath("missing.txt"), "No such file or directory"},
        {limit, nullptr},
        {link, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto read = DictionaryExporter::readFile(c.path);
        if (c.why == nullptr) {
            ASSERT_TRUE(read.has_value()) << read.error().debugDetail.toStdString();
            EXPECT_EQ(read->size(), DictionaryExporter::maxFileBytes);
            continue;
        }
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error().userMessage, "Couldn't read that file.");
        EXPECT_EQ(read.error().debugDetail,
                  QString("dictionary import: %1: %2").arg(c.why, c.path));
    }
}

TEST(DictionaryExporter, BlankLinesOfAFullSizeFileGiveNothing) {
    // CR LF: two line ends per two bytes, the most lines a file of the size can hold.
    QByteArray bytes;
    // Adds pairs only while another one still fits within maxFileBytes.
    while (bytes.size() + 2 <= DictionaryExporter::maxFileBytes) {
        bytes += "\r\n";
    }
    const auto text = DictionaryExporter::decode(bytes + "solo");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(DictionaryExporter::parse(*text), (Pairs{{"solo", "solo"}}));
}

// The header is written even for no entries. Each row gives the time as UTC in ISO form, the app,
// the language, yes or no for success, and the cleaned text with tabs and line breaks turned into
// spaces. rawAsr is never exported, and an entry with no cleaned text shows (text not stored).
TEST(HistoryExporter, WritesHeaderAndOneSingleLineRowPerEntry) {
    EXPECT_EQ(HistoryExporter::exportText({}), "time\tapp\tlanguage\tlanded\ttext\n");

    DictationLogEntry landed = test::logEntry("a", 0);
    landed.appBundleID = "com.apple.TextEdit";
    landed.language = "de";
    landed.success = true;
    landed.cleanedText = "Hallo\nWelt";
    landed.rawAsr = "never exported";
    // Built directly rather than through test::logEntry, so app, language and text stay unset and
    // export as empty fields.
    DictationLogEntry bare{"b", 1700000000};
    DictationLogEntry messy = test::logEntry("c", 951782400);  // 2000-02-29
    // Tab, CR and LF each become one space, so CR LF turns into two.
    messy.cleanedText = "a\tb\r\nc";
    messy.success = false;
    EXPECT_EQ(HistoryExporter::exportText({landed, bare, messy}),
              "time\tapp\tlanguage\tlanded\ttext\n"
              "1970-01-01T00:00:00Z\tcom.apple.TextEdit\tde\tyes\tHallo Welt\n"
              "2023-11-14T22:13:20Z\t\t\tno\t(text not stored)\n"
              "2000-02-29T00:00:00Z\t\ten\tno\ta b  c\n");
}
