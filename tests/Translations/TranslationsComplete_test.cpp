// Every interface language translates every text the sources pass through tr(): lupdate
// runs over the sources into a scratch copy of each tracked file (which stays untouched),
// and the copy must have no unfinished text and no mismatched placeholder.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "TranslationCheck.h"

namespace halvoro::test {
namespace {

class TranslationsCompleteTest : public testing::TestWithParam<const char*> {};

TEST_P(TranslationsCompleteTest, EveryTextHasAFinishedTranslation) {
    const QString name = QStringLiteral("halvoro_%1.ts").arg(QString::fromLatin1(GetParam()));
    const QString tracked = QStringLiteral(HALVORO_SOURCE_DIR "/translations/") + name;
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString copy = scratch.filePath(name);
    ASSERT_TRUE(QFile::copy(tracked, copy)) << tracked.toStdString();
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(LUPDATE),
                  {QStringLiteral("-recursive"), QStringLiteral(HALVORO_SOURCE_DIR "/src"),
                   QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                   QStringLiteral("none"), QStringLiteral("-ts"), copy});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();

    QFile updated(copy);
    ASSERT_TRUE(updated.open(QIODevice::ReadOnly));
    const QStringList problems = translationProblems(updated.readAll());
    EXPECT_TRUE(problems.isEmpty())
        << name.toStdString() << ": " << problems.size() << " problem(s); add the translations "
        << "(cmake --build --preset default --target update_translations refreshes the file):\n"
        << problems.join(u'\n').toStdString();
}

// lupdate reads a \u escape followed by a hex letter ("\u201cfirst") as five digits, and
// a \U escape as four: the text it records then differs from the one tr() looks up, and
// the translation never shows. Such a text ends the escape with a string break instead.
TEST(TranslatableSourcesTest, EscapesReadTheSameByLupdate) {
    static const QRegularExpression ambiguous(
        QStringLiteral("\\\\u[0-9a-fA-F]{4}[0-9a-fA-F]|\\\\U[0-9a-fA-F]{8}"));
    QStringList found;
    QDirIterator files(QStringLiteral(HALVORO_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(ambiguous)) {
                found << QStringLiteral("%1:%2: %3").arg(file.fileName()).arg(i + 1).arg(lines[i]);
            }
        }
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(InterfaceLanguages, TranslationsCompleteTest,
                         testing::Values("zh_Hant", "zh_Hans", "ja", "ko", "es"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace halvoro::test
