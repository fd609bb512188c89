// Renders every settings pane in both themes, on a light and on a dark desktop, to PNGs:
// settings_views_render <folder>. Each pane shows its status lines, long texts and a model
// without a local store. Under a real X server (QT_QPA_PLATFORM=xcb) the panes are shown as
// windows; otherwise they render offscreen.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <memory>

#include "../SettingsTestSupport.h"
#include "Platform/UserDefaults.h"
#include "Settings/SettingsModel.h"
#include "Settings/Views/AboutSettingsView.h"
#include "Settings/Views/AppearanceSettingsView.h"
#include "Settings/Views/AssistantSettingsView.h"
#include "Settings/Views/PrivacySettingsView.h"
#include "Settings/Views/StyleSettingsView.h"
#include "Settings/Views/VoiceLanguageSettingsView.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/KitAlert.h"
#include "Support/HalvoroControls/SearchField.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/RenderLanguage.h"
#include "support/UiKit/DarkDesktop.h"

using namespace halvoro;

namespace {}  // namespace

// QApplication reads the platform setting while it is built, so both environment variables are set
// before it. Each pane is then rendered for every pairing of desktop palette and theme.
int main(int argc, char** argv) {
    // An unset or empty QT_QPA_PLATFORM becomes offscreen, so the renders need no display. A value
    // the caller set, such as xcb, is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The theme is a stored preference: keep it away from the user's own settings.
    qputenv("XDG_CONFIG_HOME", QDir(folder).absoluteFilePath("config").toLocal8Bit());
    QApplication app(argc, argv);
    UiKit::install(app);
    test::installRenderTranslation();
    // The folder is created before any pane is saved into it, because saving a PNG does not create
    // missing folders.
    QDir().mkpath(folder);

    UserDefaults defaults;
    // The very long language code and the very long application identifier give the panes long
    // text to lay out.
    defaults.setStringList("languageHints", {"en", "ja", "gd", "yue-x-very-long-code"});
    defaults.setStringMap("appToneOverrides",
                          {{"org.mozilla.Thunderbird", "formal"},
                           {"org.gnome.TextEditor", "casual"},
                           {"com.example.an.application.with.a.very.long.identifier", "hand"}});
    defaults.setString("translationTargetLanguage", "de");
    test::FakeCoordinator coordinator;
    // The fake coordinator's permission flags and its answer to the clear request decide what the
    // panes' status lines report.
    coordinator.permissions = {true, false, false};
    coordinator.clearAnswer = false;
    // The two empty optionals leave the model without a local store. The two lambdas return the
    // same identifier and the same number on every run, so repeated renders come out alike.
    SettingsModel model(
        std::nullopt, std::nullopt, defaults, [] { return QString("ID"); },
        [] { return std::int64_t{0}; }, coordinator.callbacks());
    // Neither input is a valid language code or identifier, so the panes render whatever the model
    // keeps after rejecting them.
    model.addLanguageHintCodes("not a code");
    model.addAppToneOverride("bad id", "neutral");
    model.setStyleNotesText(QString(1010, 'x'));
    model.applyStyleNotes();
    // Captured data is cleared while the model has no store, so the Privacy pane renders in that
    // state.
    model.clearCapturedData();

    // The light palette is saved before any change, so the second pass of the loop can restore it.
    const QPalette lightDesktop = QApplication::palette();
    // There are two desktops and two themes, which makes four suffixes. Each suffix gets eight
    // panes and one confirmation, 36 PNGs in total.
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? test::darkDesktopPalette() : lightDesktop);
        for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
            // Both the stored preference and the model are given the theme, so a view that reads
            // either one sees the same choice.
            AppPreferences::setAppTheme(theme, UserDefaults::standard());
            model.setAppTheme(theme);  // the Appearance pane marks the model's choice
            // The suffix joins the theme's raw name and the desktop, giving file names such as
            // voice-<raw>-dark.png.
            const QString suffix = AppPreferences::toRaw(theme) +
                                   (dark ? QStringLiteral("-dark") : QStringLiteral("-light"));
            // The panes are rebuilt in every round so they pick up the current palette and theme.
            // The unique_ptrs destroy them at the end of the round.
            std::vector<std::pair<QString, std::unique_ptr<QWidget>>> panes;
            panes.emplace_back("voice", std::make_unique<VoiceLanguageSettingsView>(&model));
            panes.emplace_back("style", std::make_unique<StyleSettingsView>(&model));
            panes.emplace_back("assistant", std::make_unique<AssistantSettingsView>(&model));
            panes.emplace_back("privacy", std::make_unique<PrivacySettingsView>(&model));
            panes.emplace_back("appearance", std::make_unique<AppearanceSettingsView>(&model));
            panes.emplace_back("about", std::make_unique<AboutSettingsView>());
            // These two extra Voice panes show states the stored defaults cannot produce: text
            // typed into the custom code field, and a filter that matches no language.
            auto typed = std::make_unique<VoiceLanguageSettingsView>(&model);
            typed->customCodeField()->setText("typed text");
            panes.emplace_back("voice-typed", std::move(typed));
            auto voiceNoMatch = std::make_unique<VoiceLanguageSettingsView>(&model);
            voiceNoMatch->setFilter("xyzzy");
            panes.emplace_back("voice-nomatch", std::move(voiceNoMatch));
            for (auto& [name, pane] : panes) {
                // Tall enough to hold the whole pane without scrolling.
                pane->resize(760, name.startsWith("style") ? 1560 : 1240);
                pane->show();
                // Processing events lets the show and the layout complete before grab() reads the
                // pane.
                QApplication::processEvents();
                pane->grab().save(folder + "/" + name + "-" + suffix + ".png");
            }
            // The clear confirmation, the kit's alert over the pane.
            PrivacySettingsView privacy(&model);
            privacy.resize(760, 900);
            privacy.show();
            QApplication::processEvents();
            // Clicking Clear opens the confirmation. The events processed next let it appear
            // before it is grabbed.
            privacy.clearButton()->click();
            QApplication::processEvents();
            privacy.confirmation()->grab().save(folder + "/privacy-confirmation-" + suffix +
                                                ".png");
            // Rejecting the alert closes it before privacy goes out of scope, so no alert carries
            // over into the next round.
            privacy.confirmation()->reject();
        }
    }
    return 0;
}
