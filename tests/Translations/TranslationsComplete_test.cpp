// Every interface language translates every text the sources pass through tr(): lupdate
// runs over the sources into a scratch copy of each tracked file (which stays untouched),
// and the copy must have no unfinished text and no mismatched placeholder.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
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

INSTANTIATE_TEST_SUITE_P(InterfaceLanguages, TranslationsCompleteTest,
                         testing::Values("zh_Hant", "zh_Hans", "ja", "ko", "es"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace halvoro::test
