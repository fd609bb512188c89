// Texts looked up away from a Q_OBJECT class (tables, helper structs, fixed contexts) find
// their translations at run time: the context and text that tr() asks for are the ones the
// compiled translation holds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "Auth/AuthErrorMapper.h"
#include "Support/ActionKind.h"
#include "Support/HotkeyConflictChecker.h"
#include "Support/ModifierHotkey.h"
#include "Support/ProxyErrorCatalog.h"

namespace halvoro {
namespace {

class RuntimeLookupTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        const QString path =
            QStringLiteral(HALVORO_QM_DIR "/halvoro_%1.qm").arg(QString::fromLatin1(GetParam()));
        ASSERT_TRUE(translator.load(path)) << path.toStdString();
        QCoreApplication::installTranslator(&translator);
    }
    void TearDown() override { QCoreApplication::removeTranslator(&translator); }

    // The translation the file holds for `source` in `context`; empty when it has none.
    QString expected(const char* context, const char* source) const {
        return translator.translate(context, source);
    }

    QTranslator translator;
};

TEST_P(RuntimeLookupTest, TablesAndHelpersShowTheirTranslations) {
    struct Case {
        const char* context;
        const char* source;
        QString shown;
    };
    const Case cases[] = {
        {"Halvoro", "Right Alt", title(ModifierHotkey::rightOption)},
        {"Halvoro", "Menu", shortTitle(ModifierHotkey::fnGlobe)},
        {"Halvoro", "Dictate", title(ActionKind::dictate)},
        {"Halvoro",
         "The Menu key opens the context menu in most apps. Holding it to talk will fight "
         "that menu.",
         HotkeyConflictChecker::check(ModifierHotkey::fnGlobe)->reason},
        {"ProxyErrorCatalog", "error.rate_limited",
         ProxyErrorCatalog::message("rate_limited", "fallback")},
        {"AuthErrorMapper", "Incorrect email or password.",
         AuthErrorMapper::map(400, QStringLiteral("invalid_credentials"), std::nullopt, "sign in")
             .userMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const QString translation = expected(c.context, c.source);
        ASSERT_FALSE(translation.isEmpty());
        EXPECT_EQ(c.shown, translation);
    }
}

// A counted text has its plural forms in every language, English (whose file holds only
// those) included: one term is never "1 terms".
TEST(CountedTextsTest, TheDictionaryCountTakesEachLanguagesPluralForm) {
    struct Case {
        const char* code;
        int count;
        const char* shown;
    };
    const Case cases[] = {
        {"en", 1, "1 term — snapped to this exact spelling."},
        {"en", 3, "3 terms — snapped to these exact spellings."},
        {"es", 1, "1 término, ajustado a esta ortografía exacta."},
        {"es", 2, "2 términos, ajustados a esta ortografía exacta."},
        {"ja", 1, "1 件の用語 — この表記どおりに変換されます。"},
        {"ko", 2, "용어 2개 — 이 철자 그대로 맞춰집니다."},
        {"zh_Hans", 2, "2 个词条 — 将严格按这些拼写输出。"},
        {"zh_Hant", 1, "1 個詞條 — 將嚴格依照這些寫法輸出。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.count);
        QTranslator translator;
        ASSERT_TRUE(translator.load(
            QStringLiteral(HALVORO_QM_DIR "/halvoro_%1.qm").arg(QString::fromLatin1(c.code))));
        QCoreApplication::installTranslator(&translator);
        EXPECT_EQ(QCoreApplication::translate("halvoro::DictionaryPaneView",
                                              "%n terms — snapped to these exact spellings.",
                                              nullptr, c.count),
                  QString::fromUtf8(c.shown));
        QCoreApplication::removeTranslator(&translator);
    }
}

INSTANTIATE_TEST_SUITE_P(InterfaceLanguages, RuntimeLookupTest,
                         testing::Values("zh_Hant", "zh_Hans", "ja", "ko", "es"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace halvoro
