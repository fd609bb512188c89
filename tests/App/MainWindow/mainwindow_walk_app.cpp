// The main window shown for the accessibility walk: "signin" shows the sign-in screens,
// "window" the signed-in window, "feedback" the feedback window. Prints "ready" once shown
// and quits when its standard input closes.
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

#include "App/MainWindow/FeedbackComposerModel.h"
#include "App/MainWindow/FeedbackWindowController.h"
#include "App/MainWindow/MainWindowController.h"
#include "Auth/AuthCoordinator.h"
#include "Auth/PKCEGenerator.h"
#include "Auth/QNetworkSupabaseAuthAPI.h"
#include "Auth/SupabaseTokenProvider.h"
#include "MemorySessionStorage.h"
#include "Platform/UserDefaults.h"
#include "Support/HalvoroTheme/UiKit.h"

using namespace halvoro;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("mainwindow_walk_app"));
    UiKit::install(app);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("window");

    // Nothing is sent: the screens are only looked at.
    QNetworkSupabaseAuthAPI api(QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("key"));
    test::MemorySessionStorage storage;
    SupabaseTokenProvider provider(api, storage, [] { return QDateTime::currentDateTimeUtc(); });
    PKCEGenerator pkce;
    AuthCoordinator coordinator(api, provider, pkce,
                                [] { return QDateTime::currentDateTimeUtc(); });
    UserDefaults defaults;

    MainWindowController::Dependencies dependencies;
    dependencies.coordinator = mode == QLatin1String("signin") ? &coordinator : nullptr;
    dependencies.onSignOut = [] {};
    dependencies.makeShortcutsModel = [&defaults] {
        return std::make_unique<ShortcutsModel>(defaults, nullptr, nullptr);
    };
    dependencies.defaults = &defaults;
    MainWindowController controller(std::move(dependencies));
    FeedbackWindowController feedback([] {
        return std::make_unique<FeedbackComposerModel>(QStringLiteral("ada@example.com"), nullptr);
    });
    if (mode == QLatin1String("feedback")) {
        feedback.show();
    } else {
        controller.show();
    }

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            app.quit();
        }
    });
    QTimer::singleShot(300, &app, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return app.exec();
}
