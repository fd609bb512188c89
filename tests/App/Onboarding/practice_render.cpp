// Screenshots of the walkthrough's live steps and of every preview stage, in both themes,
// for looking at: practice_render <folder> [language] [dark]. With "dark" the desktop's
// palette is dark and the names end in "-dark". Run it on an X server (Xvfb) to see real
// windows.
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QThread>

#include "App/Onboarding/OnboardingController.h"
#include "App/Onboarding/PracticePreviewPanel.h"
#include "App/Onboarding/SelectionDemoContent.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "App/Onboarding/WalkthroughView.h"
#include "App/Onboarding/WalkthroughWindow.h"
#include "FakePractice.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/UiKit/DarkDesktop.h"

using namespace halvoro;

namespace {

// Runs the event loop five times so that events posted while earlier ones were handled, such as
// layouts and repaints, are handled too before a screenshot is taken.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// Settles first, so the grab shows the widget after the last state change; the image format
// follows the .png suffix of path.
void save(QWidget& widget, const QString& path) {
    settle();
    widget.grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UiKit::install(app);
    // The first argument names the output folder, or the current directory when it is absent;
    // mkpath on "." creates the folder and any missing parents.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    folder.mkpath(QStringLiteral("."));
    // The language is stored in the standard defaults before any widget is built, and defaults to
    // "en" when only the folder is given.
    AppPreferences::setInterfaceLanguage(
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en"),
        UserDefaults::standard());
    // Only the exact word "dark" as the third argument switches the palette; anything else keeps
    // the desktop's own palette.
    const bool dark = argc > 3 && QByteArray(argv[3]) == "dark";
    if (dark) {
        QApplication::setPalette(test::darkDesktopPalette());
    }

    // Each theme gets a complete, separate run. The theme goes into the standard defaults, while a
    // fresh controller with its own defaults and fakes is built inside the loop, so no step state
    // carries over.
    for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
        AppPreferences::setAppTheme(theme, UserDefaults::standard());
        // For example, the koi theme with "dark" gives the prefix "koi-dark-", so the first shot
        // is koi-dark-10-practice-dictate-idle.png.
        const QString prefix =
            (theme == AppPreferences::AppTheme::koi ? QStringLiteral("koi-")
                                                    : QStringLiteral("classic-")) +
            (dark ? QStringLiteral("dark-") : QString());
        UserDefaults defaults;
        test::FakePermissionReading reader;
        test::FakePracticeHost host;
        host.signedIn = true;
        OnboardingController::Dependencies dependencies;
        dependencies.defaults = &defaults;
        dependencies.permissions = &reader;
        // The seconds dependency always returns 0, so anything the controller derives from it is
        // the same in every run.
        dependencies.seconds = [] { return 0.0; };
        OnboardingController controller(dependencies);
        controller.setHost(&host);
        controller.show(OnboardingMode::fullWalkthrough);
        auto& window = *controller.window();
        // Presses the primary action until the flow reaches step, so step must lie ahead of the
        // current one along primary; then it settles for the screenshot.
        auto goTo = [&](const OnboardingStep& step) {
            while (controller.model()->flow().current() != step) {
                controller.model()->primary();
            }
            settle();
        };

        goTo(OnboardingStep::practice(ActionKind::dictate));
        save(window, folder.filePath(prefix + "10-practice-dictate-idle.png"));
        // The attached practice session is driven through its stages in order: listening, partial
        // text, processing, delivered result and failure. Each shot records the panel after one of
        // these calls.
        host.attached->recordingStarted();
        save(window, folder.filePath(prefix + "11-panel-listening-empty.png"));
        host.attached->partialTranscript(QStringLiteral("so um I think we should"));
        save(window, folder.filePath(prefix + "12-panel-listening.png"));
        host.attached->processingStarted(QStringLiteral("so um I think we should ship it"));
        save(window, folder.filePath(prefix + "13-panel-working.png"));
        host.attached->deliver(QStringLiteral("I think we should ship it."),
                               PracticeOutputKind::replaceOrDictation);
        save(window, folder.filePath(prefix + "14-panel-result.png"));
        host.attached->failed(QStringLiteral("Couldn't reach the server. Check your connection."));
        save(window, folder.filePath(prefix + "15-panel-error.png"));

        goTo(OnboardingStep::practice(ActionKind::translate));
        save(window, folder.filePath(prefix + "20-practice-translate-choose.png"));
        // The target language is written to the controller's own defaults; stepping back and then
        // forward re-enters the step, so it is shown with the chosen language.
        AppPreferences::setTranslationTargetLanguage(QStringLiteral("ja"), defaults);
        controller.model()->back();
        controller.model()->primary();
        settle();
        save(window, folder.filePath(prefix + "21-practice-translate-ready.png"));

        goTo(OnboardingStep::practice(ActionKind::ask));
        host.attached->deliver(
            QStringLiteral("## Tokyo\nThe capital of **Japan**, home to:\n- about 14 million "
                           "people\n- the [Imperial Palace](https://example.com)\n1. Shibuya\n"
                           "2. Shinjuku"),
            PracticeOutputKind::answer);
        save(window, folder.filePath(prefix + "30-practice-ask-answer.png"));
        goTo(OnboardingStep::askAnything());
        save(window, folder.filePath(prefix + "31-ask-anything.png"));
        goTo(OnboardingStep::explain());
        save(window, folder.filePath(prefix + "40-explain.png"));
        goTo(OnboardingStep::rewrite());
        save(window, folder.filePath(prefix + "41-rewrite.png"));
        // The draft reached by Tab, as the keyboard reaches it.
        window.activateWindow();
        // Waits up to 50 rounds of 10 ms for the window to become active before focus is set
        // below; the shot is taken whether or not activation happened.
        for (int i = 0; i < 50 && !window.isActiveWindow(); ++i) {
            QThread::msleep(10);
            settle();
        }
        for (auto* step : window.findChildren<SelectionDemoContent*>()) {
            if (step->isVisible()) {  // not a step left, on its way out
                step->draft()->setFocus(Qt::TabFocusReason);
            }
        }
        save(window, folder.filePath(prefix + "41-rewrite-draft-focused.png"));

        // Signed out, then no key for the action.
        host.signedIn = false;
        controller.model()->back();
        controller.model()->primary();
        save(window, folder.filePath(prefix + "42-rewrite-signed-out.png"));
        // Disabling every binding leaves the action without a shortcut; the model is handed the
        // edited copy.
        auto bindings = controller.model()->bindings();
        for (auto& binding : bindings) {
            binding.enabled = false;
        }
        controller.model()->setBindings(bindings);
        save(window, folder.filePath(prefix + "43-rewrite-no-shortcut.png"));
        // Two steps back from rewrite, past explain, reach ask anything, which is shown with the
        // bindings still disabled.
        controller.model()->back();
        controller.model()->back();
        settle();
        save(window, folder.filePath(prefix + "44-ask-anything-no-shortcut.png"));
        // The walkthrough is closed, so the standalone panel below is the only new window.
        controller.window()->close();
        settle();

        // The comparison the showcases use.
        PracticePreviewPanel panel;
        panel.setFixedWidth(PracticePreviewPanel::width);
        panel.showStage(PracticeStage::result(QStringLiteral("I think we should ship it.")), {},
                        true, QStringLiteral("so um I think we should uh ship it"));
        panel.show();
        save(panel, folder.filePath(prefix + "50-panel-before-after.png"));
    }
    // Returns without entering the event loop, because settle has already handled the events each
    // shot needed.
    return 0;
}
