#include "App/AppMain.h"

#include <QApplication>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTimer>

#include "App/AppDelegate.h"
#include "App/LiveDictationSession.h"
#include "App/PanelIndicator.h"
#include "App/QuitSignals.h"
#include "App/Relauncher.h"
#include "App/StandInWindow.h"
#include "App/SystemPermissionProbe.h"
#include "App/SystemSessionServices.h"
#include "Auth/DesktopBrowserOpener.h"
#include "Auth/KeychainSessionStorage.h"
#include "Auth/QNetworkSupabaseAuthAPI.h"
#include "Auth/SingleInstanceURLRelay.h"
#include "Platform/QtDesktopScreens.h"
#include "Platform/QtPanelTimer.h"
#include "Platform/UserDefaults.h"
#include "Store/LocalStore.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "Support/Log.h"

namespace halvoro {

namespace {

// The floating panels' screen geometry and the indicator the coordinator made, for the
// session built after it.
struct SystemPanels {
    QtDesktopScreens screens;
    PanelIndicator* indicator = nullptr;
};

// One stand-in window behind every opener until the real windows exist.
struct StandIns {
    AppDelegate* app = nullptr;
    std::unique_ptr<StandInWindow> window;

    void present(const QString& request) {
        if (!window) {
            window = std::make_unique<StandInWindow>(app ? app->authCoordinator() : nullptr);
        }
        window->present(request);
    }
};

class StandInMainWindow final : public MainWindowOpening {
  public:
    explicit StandInMainWindow(std::shared_ptr<StandIns> standIns)
        : standIns_(std::move(standIns)) {}
    void show() override { standIns_->present(QObject::tr("the main window")); }
    void selectPane(MainPane pane) override {
        standIns_->present(QObject::tr("the main window, pane %1").arg(static_cast<int>(pane)));
    }
    bool isVisible() const override { return standIns_->window && standIns_->window->isVisible(); }

  private:
    std::shared_ptr<StandIns> standIns_;
};

class StandInFeedbackWindow final : public FeedbackWindowOpening {
  public:
    explicit StandInFeedbackWindow(std::shared_ptr<StandIns> standIns)
        : standIns_(std::move(standIns)) {}
    void show() override { standIns_->present(QObject::tr("Send Feedback")); }

  private:
    std::shared_ptr<StandIns> standIns_;
};

class StandInOnboarding final : public OnboardingOpening {
  public:
    explicit StandInOnboarding(std::shared_ptr<StandIns> standIns)
        : standIns_(std::move(standIns)) {}
    void show(OnboardingMode mode) override {
        standIns_->present(mode == OnboardingMode::fullWalkthrough
                               ? QObject::tr("the welcome guide")
                               : QObject::tr("the permissions check"));
    }

  private:
    std::shared_ptr<StandIns> standIns_;
};

QList<QUrl> urlArguments(const QStringList& arguments) {
    QList<QUrl> urls;
    for (const QString& argument : arguments.mid(1)) {
        const QUrl url(argument, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty() && argument.contains(QLatin1String("://"))) {
            urls.append(url);
        }
    }
    return urls;
}

// A second start: true once the running instance has taken the URLs or the reopen.
bool handOver(const QString& socketPath, const QList<QUrl>& urls) {
    if (urls.isEmpty()) {
        return SingleInstanceURLRelay::requestReopen(socketPath);
    }
    bool delivered = true;
    for (const QUrl& url : urls) {
        delivered = SingleInstanceURLRelay::forwardToRunningInstance(socketPath, url) && delivered;
    }
    return delivered;
}

}  // namespace

AppDependencies makeSystemDependencies(const AppEnvironment& environment, const AppOptions& options,
                                       Relauncher& relauncher) {
    auto standIns = std::make_shared<StandIns>();
    AppDependencies dependencies;
    dependencies.defaults = &UserDefaults::standard();
    dependencies.authAPI = std::make_unique<QNetworkSupabaseAuthAPI>(environment.authServiceURL,
                                                                     environment.authServiceKey);
    dependencies.sessionStorage = std::make_unique<KeychainSessionStorage>(
        QStringLiteral("com.halvoro.Halvoro.auth"), QStringLiteral("session"));
    dependencies.browser = std::make_unique<DesktopBrowserOpener>();
    dependencies.permissions = std::make_unique<SystemPermissionProbe>();
    dependencies.openStore = [] { return LocalStore::open(LocalStore::defaultURL()); };
    auto panels = std::make_shared<SystemPanels>();
    dependencies.makeIndicator = [panels](std::function<void()> onCancel,
                                          std::function<void()> onFinish) {
        auto indicator = std::make_unique<PanelIndicator>(
            std::move(onCancel), std::move(onFinish),
            IndicatorController::Dependencies{panels->screens, UserDefaults::standard(),
                                              QtPanelTimer::factory()});
        panels->indicator = indicator.get();
        return indicator;
    };
    dependencies.makeSession = [panels, environment](SessionHost& host, IndicatorSurface*) {
        // The coordinator owns the indicator and drops the session first.
        auto indicator = [panels]() -> std::shared_ptr<SessionIndicator> {
            return {std::shared_ptr<void>(), panels->indicator};
        };
        return std::make_unique<LiveDictationSession>(
            host, UserDefaults::standard(),
            systemSessionServices(environment, UserDefaults::standard(), panels->screens,
                                  indicator),
            QtPanelTimer::factory());
    };
    dependencies.makeMainWindow = [standIns](AppDelegate& app) {
        standIns->app = &app;
        return std::make_unique<StandInMainWindow>(standIns);
    };
    dependencies.makeFeedbackWindow = [standIns](AppDelegate& app) {
        standIns->app = &app;
        return std::make_unique<StandInFeedbackWindow>(standIns);
    };
    dependencies.makeOnboarding = [standIns](AppDelegate& app) {
        standIns->app = &app;
        return std::make_unique<StandInOnboarding>(standIns);
    };
    dependencies.trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    dependencies.startNewInstance = [&relauncher, options](std::function<void(bool)> done) {
        Relauncher::Command command = Relauncher::ownCommand();
        if (options.failRelaunch) {
            command = {QStandardPaths::findExecutable(QStringLiteral("false")), {}};
        }
        relauncher.relaunch(command, std::move(done));
    };
    dependencies.exitEventLoop = [] { QCoreApplication::exit(0); };
    return dependencies;
}

int runApp(int argc, char** argv, const AppEnvironment& environment, const AppOptions& options) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvoro"));
    QApplication::setApplicationVersion(QStringLiteral(HALVORO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("halvoro"));
    QApplication::setQuitOnLastWindowClosed(false);
    UiKit::install(application);

    const QList<QUrl> urls = urlArguments(QApplication::arguments());
    const QString socketPath = SingleInstanceURLRelay::defaultSocketPath();
    SingleInstanceURLRelay relay(socketPath);
    if (!relay.listen()) {
        if (handOver(socketPath, urls)) {
            qCInfo(Log::app()) << "second start: handed over to the running instance";
            return 0;
        }
        qCWarning(Log::app())
            << "second start: no instance answered; starting without the url relay";
    }

    Relauncher relauncher(relay, socketPath);
    AppDelegate delegate(environment, makeSystemDependencies(environment, options, relauncher));
    QObject::connect(&relay, &SingleInstanceURLRelay::urlReceived, &delegate,
                     [&delegate](const QUrl& url) { delegate.openURLs({url}); });
    QObject::connect(&relay, &SingleInstanceURLRelay::reopenRequested, &delegate,
                     &AppDelegate::reopen);
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &delegate, &AppDelegate::quit);

    delegate.finishLaunching();
    if (!urls.isEmpty()) {
        QTimer::singleShot(0, &delegate, [&delegate, urls] { delegate.openURLs(urls); });
    }
    return QApplication::exec();
}

}  // namespace halvoro
