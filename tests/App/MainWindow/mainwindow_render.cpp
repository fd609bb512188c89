// Renders the main window's screens to PNGs in the given folder (default: the working
// folder), in both themes, for a developer to look at: the five sign-in screens, one with
// an error and one busy, the signed-in window on a few panes, the feedback window and the
// app's alerts.
// `mainwindow_render <folder> dark` renders them on a dark desktop (a dark application
// palette). On an X server (QT_QPA_PLATFORM=xcb) each window is shown and read back from
// the screen, so the pictures are what the server displays.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWindow>
#include <cstdio>

#include "App/MainWindow/FeedbackComposerModel.h"
#include "App/MainWindow/FeedbackComposerView.h"
#include "App/MainWindow/FeedbackWindowController.h"
#include "App/MainWindow/MainWindowController.h"
#include "App/MainWindow/SignInView.h"
#include "Auth/AuthCoordinator.h"
#include "Auth/PKCEGenerator.h"
#include "Auth/QNetworkSupabaseAuthAPI.h"
#include "Auth/SupabaseTokenProvider.h"
#include "FakeAuthService.h"
#include "MemorySessionStorage.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/ButtonStyle.h"
#include "Support/HalvoroControls/KitAlert.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/RenderLanguage.h"
#include "support/TestUtil.h"
#include "support/UiKit/DarkDesktop.h"

using namespace halvoro;
using Screen = AuthCoordinator::Screen;

namespace {

// Set once in main before any save, so every picture of one run carries the same "light" or "dark"
// ending.
QString scheme;  // "light" or "dark", in every file name

// Writes the picture to "<name>-<scheme>.png" in folder. On a non-X platform it paints the widget
// off screen. On xcb it shows and raises the window, waits until Qt reports it exposed, pauses
// another 300 ms, then reads the window's pixels back from the screen by its native id. The window
// is left shown, and the callers hide it themselves.
void save(QWidget& widget, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name + "-" + scheme + ".png");
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        widget.grab().save(path);
        return;
    }
    widget.show();
    widget.raise();
    test::waitUntil([&] { return widget.windowHandle() && widget.windowHandle()->isExposed(); });
    test::spin(std::chrono::milliseconds(300));
    widget.screen()->grabWindow(widget.winId()).save(path);
}

}  // namespace

int main(int argc, char** argv) {
    // The platform is picked when QApplication is built, so the offscreen default has to be set
    // before the next line. A platform already given in the environment, such as xcb, is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    UiKit::install(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(HALVORO_APP_ICON)));  // as the app sets it
    test::installRenderTranslation();
    // With `mainwindow_render out dark`, the folder is out and the scheme is dark. So the first
    // sign-in screen on the koi theme is saved as out/signin-signin-koi-dark.png. With no
    // arguments, the pictures go to the working folder in light.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    const bool dark = argc > 2 && qstrcmp(argv[2], "dark") == 0;
    scheme = dark ? "dark" : "light";
    if (dark) {
        // The dark palette is installed before any window is built, so every window below starts
        // from it.
        QApplication::setPalette(test::darkDesktopPalette());
    }

    // A local fake auth service with one known account stands in as the server. The real network
    // auth API is pointed at its URL, so sign-in and sign-out run their normal request path.
    test::FakeAuthService peer;
    peer.start();
    peer.addUser("ada.lovelace@example.com", "correct horse");
    QNetworkSupabaseAuthAPI api(peer.baseURL(), peer.apiKey());
    test::MemorySessionStorage storage;
    SupabaseTokenProvider provider(api, storage, [] { return QDateTime::currentDateTimeUtc(); });
    PKCEGenerator pkce;
    AuthCoordinator coordinator(api, provider, pkce,
                                [] { return QDateTime::currentDateTimeUtc(); });
    UserDefaults& defaults = UserDefaults::standard();

    // Each pass writes the theme into the standard defaults, then renders every sign-in screen and
    // pane under it. The pass ends signed out, so the next pass can sign in again.
    for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
        AppPreferences::setAppTheme(theme, defaults);
        const QString suffix = theme == AppPreferences::AppTheme::koi ? "koi" : "classic";
        const std::pair<Screen, QString> screens[] = {
            {Screen::signIn(), "signin"},
            {Screen::signUp(), "signup"},
            {Screen::verify("ada@example.com"), "verify"},
            {Screen::forgotPassword(), "forgot"},
            {Screen::resetPassword("ada@example.com"), "reset"},
        };
        for (const auto& [screen, name] : screens) {
            // The coordinator is moved to the screen before the view is built, so each new view
            // opens on that screen. Each view is destroyed at the end of its iteration.
            coordinator.show(screen);
            SignInView view(&coordinator);
            view.resize(1080, 750);
            save(view, folder, QString("signin-%1-%2").arg(name, suffix));
        }
        coordinator.show(Screen::signIn());
        {
            SignInView view(&coordinator);
            view.resize(1080, 750);
            // Empty credentials are sent so the view shows its error state for the error picture.
            coordinator.signIn("", "");
            save(view, folder, "signin-error-" + suffix);
            // Holding requests keeps the real sign-in pending while the busy picture is taken. The
            // held request is then released, and the loop waits until the coordinator is signed in
            // before the signed-in window is built.
            peer.setHoldRequests(true);
            view.emailField()->setText("ada.lovelace@example.com");
            view.passwordField()->setText("correct horse");
            coordinator.signIn(view.emailField()->text(), view.passwordField()->text());
            save(view, folder, "signin-busy-" + suffix);
            peer.setHoldRequests(false);
            peer.releaseHeld();
            test::waitUntil([&] { return coordinator.isSignedIn(); });
        }

        MainWindowController::Dependencies dependencies;
        dependencies.coordinator = &coordinator;
        dependencies.onSignOut = [] {};
        // Each call builds a fresh ShortcutsModel on the shared defaults, with both other
        // arguments null.
        dependencies.makeShortcutsModel = [&defaults] {
            return std::make_unique<ShortcutsModel>(defaults, nullptr, nullptr);
        };
        dependencies.defaults = &defaults;
        MainWindowController controller(std::move(dependencies));
        controller.show();
        const std::pair<MainPane, const char*> panes[] = {
            {MainPane::home, "home"},
            {MainPane::history, "history"},
            {MainPane::dictionary, "dictionary"},
            {MainPane::shortcuts, "shortcuts"},
            {MainPane::voiceLanguage, "voice"},
            {MainPane::assistant, "assistant"},
            {MainPane::writingStyle, "style"},
            {MainPane::appearance, "appearance"},
            {MainPane::privacyData, "privacy"},
            {MainPane::helpAbout, "about"},
            {MainPane::account, "account"},
        };
        for (const auto& [pane, name] : panes) {
            controller.model()->setSelectedPane(pane);
            // Objects queued with deleteLater are destroyed explicitly before the other pending
            // events are processed. That way the size hint and the picture reflect only the newly
            // selected pane.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            const QSize least = controller.window()->minimumSizeHint();
            // Prints each pane's minimum size hint to stdout, as in "home: least WxH", for the
            // developer to read along with the pictures.
            std::printf("%s: least %dx%d\n", name, least.width(), least.height());
            save(*controller.window(), folder, QString("window-%1-%2").arg(name, suffix));
        }
        // The window is hidden and the run signs out. It waits for the callback, so the next theme
        // pass starts again from the sign-in screens.
        controller.window()->hide();
        bool out = false;
        coordinator.signOut([&] { out = true; });
        test::waitUntil([&] { return out; });
    }

    // The feedback window and the app's alerts keep the app's theme on any desktop.
    const auto appText = [](const char* text) {
        // Strings are looked up under the app delegate's context, so the alerts use the same
        // translations as the running app.
        return QCoreApplication::translate("halvoro::AppDelegate", text);
    };
    for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
        AppPreferences::setAppTheme(theme, defaults);
        const QString suffix = theme == AppPreferences::AppTheme::koi ? "koi" : "classic";
        // The factory gives the composer a model with an empty FeedbackClient pointer and a sample
        // message already set.
        FeedbackWindowController feedback([] {
            auto model = std::make_unique<FeedbackComposerModel>(
                QString("ada.lovelace@example.com"), std::shared_ptr<FeedbackClient>());
            model->setMessage("The paste lands twice in the terminal.");
            return model;
        });
        feedback.show();
        // The editor is filled from the model's message for the first picture, then cleared for
        // the empty picture.
        feedback.view()->editor()->setPlainText(feedback.model()->message());
        save(*feedback.window(), folder, "feedback-" + suffix);
        feedback.view()->editor()->clear();
        save(*feedback.window(), folder, "feedback-empty-" + suffix);
        feedback.window()->hide();

        KitAlert signOut(appText("Halvoro"), appText("Sign out of Halvoro?"),
                         appText("Signing out deletes this computer's dictation history, saved "
                                 "corrections and dictionary. Your account stays as it is."));
        signOut.addKitButton(appText("Sign Out"), ButtonStyles::danger(), QMessageBox::AcceptRole);
        // Cancel, not Sign Out, is made the default button of the sign-out alert.
        signOut.setDefaultKitButton(signOut.addKitButton(
            appText("Cancel"), ButtonStyles::ghost(false), QMessageBox::RejectRole));
        save(signOut, folder, "alert-signout-" + suffix);
        signOut.hide();

        // The version numbers and link are sample text filled into the app's translated update
        // message.
        KitAlert update(appText("Halvoro"), appText("Halvoro %1 is available.").arg("1.2.0"),
                        appText("You have version %1. The new version is at %2")
                            .arg("1.0.0", "https://halvoro.app/download"));
        update.setDefaultKitButton(update.addKitButton(
            appText("Open Download Page"), ButtonStyles::primary(false), QMessageBox::AcceptRole));
        update.addKitButton(appText("Later"), ButtonStyles::ghost(false), QMessageBox::RejectRole);
        save(update, folder, "alert-update-" + suffix);
        update.hide();
    }
    return 0;
}
