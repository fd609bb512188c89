// The indicator's word that a shortcut was ignored, in each interface language, on a stock and
// a dark desktop in each theme: pictures under the build folder for a developer to look at.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "Indicator/IndicatorController.h"
#include "Indicator/IndicatorView.h"
#include "Platform/UserDefaults.h"
#include "Support/InterfaceLanguage.h"
#include "support/Panels/FakeDesktopScreens.h"
#include "support/Panels/FakePanelTimer.h"
#include "support/Panels/PanelTestUtil.h"
#include "support/UiKit/EveryDesktopAndTheme.h"

namespace halvoro {
namespace {

// Pins each language's translation of the ignored-shortcut notice, then renders the indicator with
// that text on every desktop and theme and saves one screenshot per combination.
TEST(ShortcutIgnoredNotice, ShowsInTheInterfaceLanguageOnEveryDesktop) {
    test::installUiKit();
    test::FakeDesktopScreens screens = test::FakeDesktopScreens::single();
    UserDefaults defaults;
    test::FakePanelTimers timers;
    const struct {
        const char* code;
        QString text;
    } languages[] = {
        {"en", "Shortcut ignored: answer the Halvoro window first."},
        {"es", "Atajo ignorado: atiende antes la ventana de Halvoro."},
        {"ja", "ショートカットを無視。先に\nHalvoro ウィンドウに応答を"},
        {"ko", "단축키가 무시되었습니다. 먼저 Halvoro 창에 응답하세요."},
        {"zh-Hans", "已忽略快捷键：请先回应 Halvoro 窗口。"},
        {"zh-Hant", "已忽略快捷鍵：請先回應 Halvoro 視窗。"},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.code);
        // The language switch is process-wide, so the translation lookup below uses the language
        // just applied.
        InterfaceLanguage::apply(language.code);
        // The lookup uses the DictationSession context and the English source text; with no
        // translation, Qt returns the source text, so a non-English row would fail the comparison.
        const QString text = QCoreApplication::translate(
            "DictationSession", "Shortcut ignored: answer the Halvoro window first.");
        EXPECT_EQ(text, language.text);
        test::onEveryDesktopAndTheme([&](const QPalette& desktop, const char* theme) {
            // A fresh controller for each desktop and theme, so no panel state carries from one
            // screenshot to the next.
            IndicatorController indicator({}, {}, {screens, defaults, timers.factory()});
            indicator.set(IndicatorState::notice(text));
            // The file name joins the language code, light or dark by the palette's window
            // lightness (below 128 counts as dark), and the theme name.
            test::saveScreenshot(
                indicator.panel(),
                QStringLiteral("indicator-shortcut-ignored-%1-%2-%3")
                    .arg(language.code,
                         desktop.window().color().lightness() < 128 ? QStringLiteral("dark")
                                                                    : QStringLiteral("light"),
                         theme));
        });
    }
    // Restores English so later tests in the same process do not inherit the last language.
    InterfaceLanguage::apply("en");
}

}  // namespace
}  // namespace halvoro
