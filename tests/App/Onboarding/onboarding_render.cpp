// Screenshots of the walkthrough's steps for looking at: onboarding_render <folder>
// [dark]. "dark" renders them on a dark desktop (a dark application palette) and adds
// "-dark" to the names. On an X server (QT_QPA_PLATFORM=xcb) the window is read back from
// the screen, so the pictures are what the server displays.
#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QScreen>
#include <QWindow>

#include "App/Onboarding/HotkeyTestContent.h"
#include "App/Onboarding/OnboardingController.h"
#include "App/Onboarding/WalkthroughView.h"
#include "FakePractice.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/RenderLanguage.h"
#include "support/TestUtil.h"
#include "support/UiKit/DarkDesktop.h"

using namespace halvoro;

namespace {

// Set from the optional second argument "dark". save() uses it to add "-dark" to each file name.
bool darkDesktop = false;

void save(OnboardingController& controller, const QString& name) {
    // QString(name) copies the constant name so that replace() can change it.
    const QString path = darkDesktop ? QString(name).replace(".png", "-dark.png") : name;
    QWidget* window = controller.window();
    // Off X11 the widget is rendered by grab(). On xcb the screen's pixels are read back instead.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QCoreApplication::processEvents();
        window->grab().save(path);
        return;
    }
    // The result of waitUntil is not checked, so the picture is taken even if the window was never
    // exposed. The 300 ms spin gives the server time to draw before grabWindow.
    test::waitUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); });
    test::spin(std::chrono::milliseconds(300));
    window->screen()->grabWindow(window->winId()).save(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    UiKit::install(app);
    test::installRenderTranslation();
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    folder.mkpath(QStringLiteral("."));
    // Only the exact word "dark" in the second argument switches on the dark palette.
    darkDesktop = argc > 2 && qstrcmp(argv[2], "dark") == 0;
    if (darkDesktop) {
        QApplication::setPalette(test::darkDesktopPalette());
    }

    for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
        AppPreferences::setAppTheme(theme, UserDefaults::standard());
        const QString prefix = theme == AppPreferences::AppTheme::koi ? QStringLiteral("koi-")
                                                                      : QStringLiteral("classic-");
        UserDefaults defaults;
        test::FakePermissionReading reader;
        test::FakePracticeHost host;
        OnboardingController::Dependencies dependencies;
        dependencies.defaults = &defaults;
        dependencies.permissions = &reader;
        // The clock always reads 1.3 seconds, and sound settings are reported as available.
        dependencies.seconds = [] { return 1.3; };
        dependencies.services.hasSoundSettings = [] { return true; };
        OnboardingController controller(dependencies);
        controller.setHost(&host);

        controller.show(OnboardingMode::fullWalkthrough);
        save(controller, folder.filePath(prefix + QStringLiteral("01-welcome.png")));
        controller.model()->primary();
        // Missing state: the fake reader answers with one of three permissions granted.
        reader.state = {true, false, false};
        reader.answer();
        save(controller, folder.filePath(prefix + QStringLiteral("02-permissions-missing.png")));
        // The model re-reads permissions, and the fake answers with all three granted.
        reader.state = {true, true, true};
        controller.model()->permissions().refresh();
        reader.answer();
        save(controller, folder.filePath(prefix + QStringLiteral("03-permissions-granted.png")));
        controller.model()->primary();
        // host.attached may still be null here, so it is checked before the level and the key
        // press are faked.
        if (host.attached) {
            host.attached->levelChanged(0.6f);
        }
        save(controller, folder.filePath(prefix + QStringLiteral("04-mic-test.png")));
        controller.model()->primary();
        save(controller, folder.filePath(prefix + QStringLiteral("05-hotkey-waiting.png")));
        if (host.attached) {
            host.attached->hotkeyPressed();
        }
        save(controller, folder.filePath(prefix + QStringLiteral("06-hotkey-pressed.png")));
        auto bindings = controller.model()->bindings();
        // With every binding off, the shortcut test has no key to wait for.
        for (auto& binding : bindings) {
            binding.enabled = false;
        }
        controller.model()->setBindings(bindings);
        save(controller, folder.filePath(prefix + QStringLiteral("07-hotkey-unbound.png")));
        // Presses the primary button until the last step. This relies on the flow reaching its
        // end.
        while (!controller.model()->flow().isLast()) {
            controller.model()->primary();
        }
        save(controller, folder.filePath(prefix + QStringLiteral("08-last-step.png")));
        controller.window()->close();
        QCoreApplication::processEvents();

        // The same controller is reopened in permissions-only mode, with one permission granted.
        reader.state = {false, true, false};
        controller.show(OnboardingMode::permissionsOnly);
        reader.answer();
        save(controller, folder.filePath(prefix + QStringLiteral("09-permissions-only.png")));
        controller.window()->close();
        QCoreApplication::processEvents();
    }
    return 0;
}
