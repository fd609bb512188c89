// Screenshots of the walkthrough's closing pages for looking at:
// onboarding_pages_render <folder>.
#include <QApplication>
#include <QDir>

#include "App/Onboarding/OnboardingController.h"
#include "App/Onboarding/WalkthroughView.h"
#include "FakePractice.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/RenderLanguage.h"

using namespace halvoro;

namespace {

// processEvents lets pending layout and paint run before grab() renders the window into the
// picture. The name gets ".png" added.
void save(OnboardingController& controller, const QDir& folder, const QString& name) {
    QCoreApplication::processEvents();
    controller.window()->grab().save(folder.filePath(name + QStringLiteral(".png")));
}

// Presses the primary button until the flow reaches the step. It never stops if the step is not
// reached going forward.
void goTo(OnboardingController& controller, const OnboardingStep& step) {
    while (controller.model()->flow().current() != step) {
        controller.model()->primary();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Renders offscreen unless a platform was already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    UiKit::install(app);
    test::installRenderTranslation();
    // The folder comes from the first argument, or the current directory if none is given, and is
    // created if missing.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    folder.mkpath(QStringLiteral("."));

    for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
        // The theme is stored in UserDefaults::standard(), separately from the controller's own
        // defaults object made below.
        AppPreferences::setAppTheme(theme, UserDefaults::standard());
        const QString prefix = theme == AppPreferences::AppTheme::koi ? QStringLiteral("koi-")
                                                                      : QStringLiteral("classic-");
        UserDefaults defaults;
        test::FakePermissionReading reader;
        test::FakePracticeHost host;
        // Starts signed in; this is set to false later for the signed-out picture.
        host.signedIn = true;
        OnboardingController::Dependencies dependencies;
        dependencies.defaults = &defaults;
        dependencies.permissions = &reader;
        // The clock always reads 0.
        dependencies.seconds = [] { return 0.0; };
        OnboardingController controller(dependencies);
        controller.setHost(&host);
        controller.show(OnboardingMode::fullWalkthrough);

        goTo(controller, OnboardingStep::showcase(Showcase::fillers));
        save(controller, folder, prefix + QStringLiteral("showcase-fillers-idle"));
        // host.attached is used only once goTo has reached the showcase. Each call moves the
        // practice preview to the next state: listening with a partial, working on the transcript,
        // then done with the result.
        host.attached->recordingStarted();
        host.attached->partialTranscript(QStringLiteral("Um, so today we, uh, need to"));
        save(controller, folder, prefix + QStringLiteral("showcase-fillers-listening"));
        host.attached->processingStarted(
            QStringLiteral("Um, so today we, uh, need to, you know, go over the project status."));
        save(controller, folder, prefix + QStringLiteral("showcase-fillers-working"));
        host.attached->deliver(QStringLiteral("So today we need to go over the project status."),
                               PracticeOutputKind::replaceOrDictation);
        save(controller, folder, prefix + QStringLiteral("showcase-fillers-done"));
        // The next step is the lists showcase, driven straight to done.
        controller.model()->primary();
        host.attached->recordingStarted();
        host.attached->processingStarted(
            QStringLiteral("Here's the plan. First, finish the design. Second, write the code. "
                           "Third, ship it next week."));
        host.attached->deliver(QStringLiteral("Here's the plan:\n\n1. Finish the design.\n2. Write "
                                              "the code.\n3. Ship it next week."),
                               PracticeOutputKind::replaceOrDictation);
        save(controller, folder, prefix + QStringLiteral("showcase-lists-done"));
        host.signedIn = false;
        // Sets the unchanged bindings again after signedIn turns false, so the page has a change
        // to redraw with.
        controller.model()->setBindings(controller.model()->bindings());
        save(controller, folder, prefix + QStringLiteral("showcase-lists-signed-out"));
        auto unbound = controller.model()->bindings();
        // Leaves only the Dictate binding off and turns every other one on, even if it was off.
        for (auto& binding : unbound) {
            binding.enabled = binding.action != ActionKind::dictate;
        }
        controller.model()->setBindings(unbound);
        save(controller, folder, prefix + QStringLiteral("showcase-lists-no-shortcut"));
        // Restores the stored bindings before moving on to the closing pages.
        controller.model()->setBindings(AppPreferences::loadActionBindings(defaults));

        goTo(controller, OnboardingStep::polishExplainer());
        save(controller, folder, prefix + QStringLiteral("polish-explainer"));
        goTo(controller, OnboardingStep::summary());
        save(controller, folder, prefix + QStringLiteral("summary"));
        auto bindings = controller.model()->bindings();
        // The first binding is turned off, and an extra Polish binding on fnGlobe is added with
        // its last flag false.
        bindings.front().enabled = false;
        bindings.push_back(
            {QStringLiteral("extra"), ActionKind::polish, ModifierHotkey::fnGlobe, true, false});
        controller.model()->setBindings(bindings);
        save(controller, folder, prefix + QStringLiteral("summary-first-disabled"));
        // Closing and processing events finishes this theme's window before the loop builds a new
        // controller for the next theme.
        controller.window()->close();
        QCoreApplication::processEvents();
    }
    return 0;
}
