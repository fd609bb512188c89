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
// those) included: one term is never "1 terms", and no form mixes a plural count with a
// singular phrase. Zero counts as plural where the language has a plural.
TEST(CountedTextsTest, TheDictionaryCountTakesEachLanguagesPluralForm) {
    struct Case {
        const char* code;
        int count;
        const char* shown;
    };
    const Case cases[] = {
        {"en", 0, "0 terms — snapped to these exact spellings."},
        {"en", 1, "1 term — snapped to this exact spelling."},
        {"en", 2, "2 terms — snapped to these exact spellings."},
        {"en", 5, "5 terms — snapped to these exact spellings."},
        {"es", 0, "0 términos, ajustados a estas ortografías exactas."},
        {"es", 1, "1 término, ajustado a esta ortografía exacta."},
        {"es", 2, "2 términos, ajustados a estas ortografías exactas."},
        {"es", 5, "5 términos, ajustados a estas ortografías exactas."},
        {"ja", 0, "0 件の用語 — この表記どおりに変換されます。"},
        {"ja", 1, "1 件の用語 — この表記どおりに変換されます。"},
        {"ja", 2, "2 件の用語 — この表記どおりに変換されます。"},
        {"ja", 5, "5 件の用語 — この表記どおりに変換されます。"},
        {"ko", 0, "용어 0개 — 이 철자 그대로 맞춰집니다."},
        {"ko", 1, "용어 1개 — 이 철자 그대로 맞춰집니다."},
        {"ko", 2, "용어 2개 — 이 철자 그대로 맞춰집니다."},
        {"ko", 5, "용어 5개 — 이 철자 그대로 맞춰집니다."},
        {"zh_Hans", 0, "0 个词条 — 将严格按所列拼写输出。"},
        {"zh_Hans", 1, "1 个词条 — 将严格按所列拼写输出。"},
        {"zh_Hans", 2, "2 个词条 — 将严格按所列拼写输出。"},
        {"zh_Hans", 5, "5 个词条 — 将严格按所列拼写输出。"},
        {"zh_Hant", 0, "0 個詞條 — 將嚴格依照所列寫法輸出。"},
        {"zh_Hant", 1, "1 個詞條 — 將嚴格依照所列寫法輸出。"},
        {"zh_Hant", 2, "2 個詞條 — 將嚴格依照所列寫法輸出。"},
        {"zh_Hant", 5, "5 個詞條 — 將嚴格依照所列寫法輸出。"},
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
