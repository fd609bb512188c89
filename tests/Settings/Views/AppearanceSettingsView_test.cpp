/*
 * Tests the appearance pane built over the fixture's settings model: what it shows with nothing
 * stored, how each control writes its preference and which of them call the coordinator, the
 * interface-language picker and relaunch, and the theme cards. The second half paints theme
 * options and miniature previews under each theme and reads pixels: card frames and borders follow
 * the active theme, each miniature keeps its own palette, keyboard focus draws a visible ring and
 * only one palette draws a hairline at the miniature's sidebar edge. Themes are switched through
 * the standard UserDefaults, which the widgets read when they paint.
 */
#include "Settings/Views/AppearanceSettingsView.h"
#include "Settings/Views/LanguageHintRow.h"
#include "Settings/Views/ThemeOption.h"
#include "SettingsViewsFixture.h"
#include "Support/HalvoroControls/HalvoroMenuPicker.h"
#include "Support/HalvoroControls/HalvoroSegmented.h"
#include "Support/HalvoroControls/HalvoroToggle.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/ThemePalette.h"

#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>

using namespace halvoro;
using namespace halvoro::test;

namespace {

class AppearancePaneTest : public SettingsViewsTest {};

// Grabs a fresh rendering each time, so the pixel reflects the theme active at the call.
QColor pixel(QWidget* widget, QPoint at) {
    return widget->grab().toImage().pixelColor(at);
}

}  // namespace

TEST_F(AppearancePaneTest, NothingStoredShowsTheDefaults) {
    AppearanceSettingsView pane(&model());
    show(pane);
    // With nothing stored the first card is the selected one; the later test shows the second card
    // stores "classic".
    EXPECT_TRUE(pane.themeOptions()[0]->isSelected());
    EXPECT_FALSE(pane.themeOptions()[1]->isSelected());
    EXPECT_EQ(pane.waveformControl()->selection(), "violet");
    EXPECT_EQ(pane.positionControl()->selection(), "bottomCenter");
    EXPECT_FALSE(pane.transcriptToggle()->isOn());
    EXPECT_EQ(pane.answerPanelControl()->selection(), "auto");
    EXPECT_EQ(pane.languagePicker()->currentLabel(), "Automatic");
}

TEST_F(AppearancePaneTest, DisplayLanguageMenu) {
    markLookups();
    // Only "Automatic" goes through translation (marked); each language shows its English name, a
    // middle dot and its own name, untranslated.
    const KitOptions options = AppearanceSettingsView::displayLanguageOptions();
    QStringList labels;
    for (const KitOption& option : options) {
        labels.append(option.label);
    }
    EXPECT_EQ(labels,
              (QStringList{marked("Automatic"), "English · English",
                           "Traditional Chinese · 繁體中文", "Simplified Chinese · 简体中文",
                           "Japanese · 日本語", "Korean · 한국어", "Spanish · Español"}));
}

TEST_F(AppearancePaneTest, ControlsWriteThenTellTheCoordinator) {
    AppearanceSettingsView pane(&model());
    show(pane);
    // Runs at each coordinator call, after the click has written.
    coordinator.observe = [this](const QString& call) {
        if (call == "onIndicatorPrefsChange") {
            // Passes if any of the three indicator keys is present when the coordinator hears of
            // an indicator change, so the write comes first.
            EXPECT_TRUE(defaults.contains("waveformStyle") ||
                        defaults.contains("indicatorPosition") ||
                        defaults.contains("indicatorShowsTranscript"));
        }
    };
    click(pane.waveformControl()->segments()[1]);
    EXPECT_EQ(defaults.string("waveformStyle"), "monochrome");
    click(pane.positionControl()->segments()[1]);
    EXPECT_EQ(defaults.string("indicatorPosition"), "nearCursor");
    click(pane.transcriptToggle());
    EXPECT_EQ(defaults.storedBool("indicatorShowsTranscript"), true);
    EXPECT_EQ(coordinator.calls.count("onIndicatorPrefsChange"), 3);
    // The answer-panel control and the reset button write without calling onIndicatorPrefsChange,
    // so the count stays at 3.
    click(pane.answerPanelControl()->segments()[2]);
    EXPECT_EQ(defaults.string("answerPanelAppearance"), "light");
    defaults.setInteger("answerPanelWidth", 800);
    // Reset writes 560 × 360, whatever width was stored before.
    click(pane.resetSizeButton());
    EXPECT_EQ(defaults.integer("answerPanelWidth"), 560);
    EXPECT_EQ(defaults.integer("answerPanelHeight"), 360);
    EXPECT_EQ(coordinator.calls.count("onIndicatorPrefsChange"), 3);
}

TEST_F(AppearancePaneTest, InterfaceLanguageAndRelaunch) {
    AppearanceSettingsView pane(&model());
    show(pane);
    // Picking a code writes it both as the app's interfaceLanguage and as the one-element
    // AppleLanguages list.
    emit pane.languagePicker()->activated(QString("ja"));
    EXPECT_EQ(defaults.string("interfaceLanguage"), "ja");
    EXPECT_EQ(defaults.stringList("AppleLanguages"), QStringList{"ja"});
    EXPECT_EQ(pane.languagePicker()->currentLabel(), "Japanese · 日本語");
    // An empty code means Automatic and removes both keys instead of storing empty values.
    emit pane.languagePicker()->activated(QString());
    EXPECT_FALSE(defaults.contains("interfaceLanguage"));
    EXPECT_FALSE(defaults.contains("AppleLanguages"));
    // Relaunch also when nothing changed.
    click(pane.relaunchButton());
    EXPECT_EQ(coordinator.calls.count("onRelaunch"), 1);
}

TEST_F(AppearancePaneTest, UnknownStoredLanguageShowsAnEmptyLabel) {
    // A code outside the picker's list leaves the label empty rather than falling back to
    // "Automatic".
    defaults.setString("interfaceLanguage", "tlh");
    AppearanceSettingsView pane(&model());
    EXPECT_EQ(pane.languagePicker()->currentLabel(), "");
}

TEST_F(AppearancePaneTest, ThemeCardsStoreOnEveryPress) {
    AppearanceSettingsView pane(&model());
    show(pane);
    int themeWrites = 0;
    // Adding a bool counts each appTheme change as 1, whatever the value.
    QObject::connect(&defaults, &UserDefaults::valueChanged, &pane,
                     [&](const QString& key) { themeWrites += key == "appTheme"; });
    // A press on the already selected card still writes, once.
    click(pane.themeOptions()[0]);  // already selected: stored again
    EXPECT_EQ(themeWrites, 1);
    EXPECT_TRUE(pane.themeOptions()[0]->isSelected());
    click(pane.themeOptions()[1]);
    EXPECT_EQ(defaults.string("appTheme"), "classic");
    EXPECT_TRUE(pane.themeOptions()[1]->isSelected());
    EXPECT_FALSE(pane.themeOptions()[0]->isSelected());
}

TEST_F(AppearancePaneTest, ThemeSwitchRecoloursFramesButNotMiniatures) {
    ThemeOption koi(AppPreferences::AppTheme::koi, "Koi", "Light · New");
    ThemeOption classic(AppPreferences::AppTheme::classic, "Classic", "Warm · Original");
    for (ThemeOption* option : {&koi, &classic}) {
        // Standalone cards at a fixed 300 width, so the sample points land on the same parts of
        // both cards.
        option->resize(300, option->sizeHint().height());
    }
    koi.setSelected(true);
    const QPoint frame(60, koi.height() - 3);  // the card's own fill, below the title row
    const QPoint canvas(8 + 74 + 5, 70);       // the miniature's canvas, left of its card
    const QPoint sidebar(40, 100);             // the miniature's sidebar, below its items

    const ThemePalette& koiPalette = ThemePalette::koi();
    const ThemePalette& classicPalette = ThemePalette::classic();
    for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
        // Written to the standard defaults, since painting reads the theme from there, not from
        // the fixture's defaults.
        AppPreferences::setAppTheme(theme, UserDefaults::standard());
        const ThemePalette& inUse = HalvoroTheme::palette(theme);
        EXPECT_EQ(pixel(&koi, frame), inUse.card);
        EXPECT_EQ(pixel(&classic, frame), inUse.card);
        // The top row at mid width is the selected card's border, in the active palette's violet.
        EXPECT_EQ(pixel(&koi, QPoint(koi.width() / 2, 1)), inUse.violet);  // selected border
        EXPECT_EQ(pixel(&koi, canvas), koiPalette.canvas);
        EXPECT_EQ(pixel(&classic, canvas), classicPalette.canvas);
    }
    // The two miniatures draw their sidebars differently, each from its own palette.
    EXPECT_NE(pixel(&koi, sidebar), pixel(&classic, sidebar));
}

// The kit's focus ring on the settings' own rows, standing out from a selected theme
// option's violet border too: pixels of the row that change clearly (a channel by 64 or
// more) when it takes the focus from the keyboard.
TEST_F(AppearancePaneTest, ThemeOptionsAndLanguageRowsShowTheKitsRing) {
    // A second focusable widget gives focus somewhere to go, so each row can be grabbed unfocused
    // and then focused.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* elsewhere = new QWidget(&window);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(elsewhere);
    auto* selected = new ThemeOption(AppPreferences::AppTheme::koi, "Koi", "Light", &window);
    selected->setSelected(true);
    auto* other = new ThemeOption(AppPreferences::AppTheme::classic, "Classic", "Warm", &window);
    auto* language = new LanguageHintRow({"ja", "Japanese", "日本語"}, &window);
    for (QWidget* row : {static_cast<QWidget*>(selected), static_cast<QWidget*>(other),
                         static_cast<QWidget*>(language)}) {
        layout->addWidget(row);
    }
    window.show();
    window.activateWindow();
    // Keyboard focus only reaches widgets of an active window, so the comparison cannot run
    // without one.
    if (!QTest::qWaitForWindowActive(&window)) {
        GTEST_SKIP() << "the platform does not activate windows";
    }
    for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
        AppPreferences::setAppTheme(theme, UserDefaults::standard());
        for (QWidget* row : {static_cast<QWidget*>(selected), static_cast<QWidget*>(other),
                             static_cast<QWidget*>(language)}) {
            SCOPED_TRACE(row->metaObject()->className());
            elsewhere->setFocus(Qt::OtherFocusReason);
            const QImage plain = row->grab().toImage();
            // TabFocusReason is used because the ring marks keyboard focus.
            row->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(row->hasFocus());
            const QImage focused = row->grab().toImage();
            int changed = 0;
            for (int y = 0; y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    const QColor a = plain.pixelColor(x, y);
                    const QColor b = focused.pixelColor(x, y);
                    if (std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                  std::abs(a.blue() - b.blue())}) >= 64) {
                        ++changed;
                    }
                }
            }
            // Needs at least width plus height changed pixels, half a perimeter: a 300 × 60 row
            // needs 360.
            EXPECT_GE(changed, row->width() + row->height());
        }
    }
}

TEST_F(AppearancePaneTest, TrailingHairlineOnlyWhereThePaletteHasOne) {
    // Pins one palette with a hairline and one without, so both branches below run.
    ASSERT_TRUE(ThemePalette::koi().dock.trailingHairline);
    ASSERT_FALSE(ThemePalette::classic().dock.trailingHairline);
    for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
        const ThemeMiniPreview preview(HalvoroTheme::palette(theme));
        QImage image(300, 116, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        preview.paint(painter, QRectF(0, 0, 300, 116));
        painter.end();
        // The sample is taken at x 73, and the neighbour two pixels left at x 71 is taken as
        // inside the sidebar fill.
        const QColor edge = image.pixelColor(73, 100);
        const QColor inside = image.pixelColor(71, 100);
        // The sidebar fill may be a gradient: neighbours differ by a step at most.
        const int step =
            std::max({std::abs(edge.red() - inside.red()), std::abs(edge.green() - inside.green()),
                      std::abs(edge.blue() - inside.blue())});
        if (preview.palette().dock.trailingHairline) {
            // A hairline shows as a jump of more than 8 in some channel; without one, two gradient
            // steps stay within 2.
            EXPECT_GT(step, 8);
        } else {
            EXPECT_LE(step, 2);
        }
    }
}
