// The program and every test entry link the same library, whose resources hold the
// compiled translations: each language the repository translates, and the English file of
// plural forms, which a build once left to the program alone (tests then read "1 terms").
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "Support/InterfaceLanguage.h"

namespace halvoro {
namespace {

TEST(ShippedTranslationsTest, TheSharedLibraryCarriesEveryLanguageAndTheEnglishPlurals) {
    const QStringList sources = QDir(QStringLiteral(HALVORO_SOURCE_DIR "/translations"))
                                    .entryList({QStringLiteral("halvoro_*.ts")}, QDir::Files);
    ASSERT_TRUE(sources.contains(QStringLiteral("halvoro_en.ts")));
    for (const QString& source : sources) {
        const QString compiled =
            QStringLiteral(":/translations/") +
            QString(source).replace(QStringLiteral(".ts"), QStringLiteral(".qm"));
        EXPECT_TRUE(QFile::exists(compiled)) << compiled.toStdString();
    }

    InterfaceLanguage::apply(QStringLiteral("en"));
    const auto terms = [](int count) {
        return QCoreApplication::translate("halvoro::DictionaryPaneView",
                                           "%n terms — snapped to these exact spellings.", nullptr,
                                           count);
    };
    EXPECT_EQ(terms(1), QStringLiteral("1 term — snapped to this exact spelling."));
    EXPECT_EQ(terms(2), QStringLiteral("2 terms — snapped to these exact spellings."));
}

}  // namespace
}  // namespace halvoro
