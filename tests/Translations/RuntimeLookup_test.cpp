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

INSTANTIATE_TEST_SUITE_P(InterfaceLanguages, RuntimeLookupTest,
                         testing::Values("zh_Hant", "zh_Hans", "ja", "ko", "es"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace halvoro
