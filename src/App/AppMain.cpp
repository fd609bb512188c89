#include "App/AppMain.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QThreadPool>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "App/AppDelegate.h"
#include "App/FeedbackWindowOpener.h"
#include "App/IdleMemory.h"
#include "App/MainWindowOpener.h"
#include "App/Onboarding/OnboardingController.h"
#include "App/Onboarding/PermissionReading.h"
#include "App/PanelIndicator.h"
#include "App/QuitSignals.h"
#include "App/Relauncher.h"
#include "App/Session/LiveDictationSession.h"
#include "App/StartGiveUpNotice.h"
#include "App/SystemPermissionProbe.h"
#include "App/SystemSessionServices.h"
#include "AudioEngine/QtAudioInput.h"
#include "AudioEngine/QtMicrophoneAuthorization.h"
#include "Auth/DesktopBrowserOpener.h"
#include "Auth/KeychainSessionStorage.h"
#include "Auth/QNetworkSupabaseAuthAPI.h"
#include "Auth/SingleInstanceURLRelay.h"
#include "Platform/AccessibilityBusStatus.h"
#include "Platform/FreedesktopNotifier.h"
#include "Platform/QtDesktopScreens.h"
#include "Platform/QtPanelTimer.h"
#include "Platform/SchemeHandlerRegistration.h"
#include "Platform/UserDefaults.h"
#include "Platform/X11Clipboard.h"
#include "Platform/XlibThreads.h"
#include "Store/LocalStore.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "Support/InterfaceLanguage.h"
#include "Support/Log.h"
#include "Support/WorkerTask.h"

namespace halvoro {

namespace {

// The floating panels' screen geometry and the indicator the coordinator made, for the
// session built after it.
struct SystemPanels {
    QtDesktopScreens screens;
    PanelIndicator* indicator = nullptr;
};

// The probe's readings as the walkthrough takes them: each read waits for the probe's next
// answer, never on the main thread.
class ProbePermissionReading final : public PermissionReading {
  public:
    explicit ProbePermissionReading(PermissionProbing& probe) : probe_(probe) {}
    PermissionState current() const override { return probe_.current(); }
    bool hasReading() const override { return probe_.hasReading(); }
    void read(std::function<void(const PermissionState&)> done) override {
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection =
            QObject::connect(&probe_, &PermissionProbing::refreshed, &probe_,
                             [connection, done = std::move(done)](const PermissionState& state) {
                                 QObject::disconnect(*connection);
                                 done(state);
                             });
        probe_.refresh();
    }

  private:
    PermissionProbing& probe_;
};

// The walkthrough with what it needs of this desktop.
class SystemOnboarding final : public OnboardingOpening {
  public:
    explicit SystemOnboarding(AppDelegate& app)
        : reading_(*app.permissions()), controller_(dependencies(app, reading_)) {
        controller_.setOpenShortcuts([&app] { app.showMainWindowPane(MainPane::shortcuts); });
        controller_.setOpenWritingStyle([&app] { app.showMainWindowPane(MainPane::writingStyle); });
    }
    void show(OnboardingMode mode) override { controller_.show(mode); }
    bool isVisible() const override { return controller_.isVisible(); }
    void setOnClosed(std::function<void()> closed) override {
        controller_.setOnClosed(std::move(closed));
    }
    OnboardingController& controller() { return controller_; }

  private:
    static OnboardingController::Dependencies dependencies(AppDelegate& app,
                                                           PermissionReading& reading) {
        OnboardingController::Dependencies result;
        result.defaults = &app.defaults();
        result.permissions = &reading;
        result.relaunch = [&app] { app.relaunch(); };
        // Both ask the desktop and may block: off the main thread.
        result.services.requestMicrophone = [&app](std::function<void()> done) {
            runOnWorker<bool>(
                &app,
                [] {
                    bool granted = false;
                    QtMicrophoneAuthorization().requestAccess([&](bool g) { granted = g; });
                    return granted;
                },
                [done](bool) { done(); });
        };
        result.services.enableAccessibility = [&app](std::function<void(bool)> done) {
            runOnWorker<bool>(
                &app,
                [] {
                    return AccessibilityBusStatus::enable() == AccessibilityBusStatus::Change::done;
                },
                std::move(done));
        };
        result.services.hasSoundSettings = [&app] {
            return app.permissions() && app.permissions()->hasSoundSettings();
        };
        result.services.openSoundSettings = [&app] {
            app.openPrivacyPane(QStringLiteral("Privacy_Microphone"));
        };
        return result;
    }

    ProbePermissionReading reading_;
    OnboardingController controller_;
};

// The walkthrough and the session meet once both exist: the session is its practice host.
struct OnboardingLinks {
    SystemOnboarding* onboarding = nullptr;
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

}  // namespace

AppDependencies makeSystemDependencies(const AppEnvironment& environment, const AppOptions& options,
                                       Relauncher& relauncher) {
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
    auto links = std::make_shared<OnboardingLinks>();
    dependencies.makeSession = [panels, environment, links](SessionHost& host, IndicatorSurface*) {
        // The coordinator owns the indicator and drops the session first.
        auto indicator = [panels]() -> std::shared_ptr<SessionIndicator> {
            return {std::shared_ptr<void>(), panels->indicator};
        };
        auto session = std::make_unique<LiveDictationSession>(
            host, UserDefaults::standard(),
            systemSessionServices(environment, UserDefaults::standard(), panels->screens,
                                  indicator),
            QtPanelTimer::factory());
        if (links->onboarding) {
            links->onboarding->controller().setHost(session.get());
        }
        return session;
    };
    dependencies.makeMainWindow = [](AppDelegate& app) {
        return std::make_unique<MainWindowOpener>(app);
    };
    dependencies.makeFeedbackWindow = [](AppDelegate& app) {
        return std::make_unique<FeedbackWindowOpener>(app);
    };
    dependencies.makeOnboarding = [links](AppDelegate& app) {
        auto onboarding = std::make_unique<SystemOnboarding>(app);
        links->onboarding = onboarding.get();
        return onboarding;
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
    dependencies.applyInterfaceLanguage = [](const QString& code) {
        InterfaceLanguage::apply(code);
    };
    return dependencies;
}

namespace {

// Off the main thread: the desktop learns that this program opens "halvoro://" links. A
// thread of its own, left running at quit: a thread pool would be waited for at quit, and
// file work on a slow or odd file system must never hold the quit up.
void registerURLScheme() {
    std::thread([program = QCoreApplication::applicationFilePath()] {
        namespace Registration = SchemeHandlerRegistration;
        const Registration::Outcome outcome =
            Registration::registerProgram(program, Registration::Folders::fromEnvironment());
        for (const QString& line : Registration::describe(outcome)) {
            if (outcome.error.isEmpty()) {
                qCInfo(Log::app()).noquote() << line;
            } else {
                qCWarning(Log::app()).noquote() << line;
            }
        }
    }).detach();
}

// The interface language the app shows, read as its launch reads it, for what a start that
// leaves tells the user.
void applyStoredInterfaceLanguage() {
    const auto languages = AppPreferences::appleLanguagesValue(
        AppPreferences::interfaceLanguage(UserDefaults::standard()));
    InterfaceLanguage::apply(
        InterfaceLanguage::resolve(languages, QLocale::system().uiLanguages()));
}

// Whether Qt will show the app on X11: its default here, unless another platform is named.
bool usesX11() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.startsWith("xcb");
}

}  // namespace

namespace {

int runApplication(int argc, char** argv, const AppEnvironment& environment,
                   const AppOptions& options) {
    IdleMemory::shareOneHeap();
    // First: peers' texts reach many log lines, and none may forge another line.
    Log::installLineHandler();
    // Before any other thread or Xlib call.
    const bool display = XlibThreads::prepare();
    // Qt would abort without a display; say what is missing instead.
    if (!display && usesX11()) {
        const QByteArray name = qgetenv("DISPLAY");
        if (name.isEmpty()) {
            std::fprintf(stderr,
                         "halvoro: no X display: DISPLAY is not set. Halvoro runs in an "
                         "X11 desktop session.\n");
        } else {
            std::fprintf(stderr,
                         "halvoro: cannot open the X display \"%s\". Halvoro runs in an X11 "
                         "desktop session.\n",
                         name.constData());
        }
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvoro"));
    QApplication::setApplicationVersion(QStringLiteral(HALVORO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("halvoro"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/halvoro/halvoro.svg")));
    QApplication::setQuitOnLastWindowClosed(false);
    UiKit::install(application,
                   QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));

    const QList<QUrl> startURLs = urlArguments(QApplication::arguments());
    const QString socketPath = SingleInstanceURLRelay::defaultSocketPath();
    const QString lockPath = SingleInstanceURLRelay::defaultLockPath();
    SingleInstanceURLRelay relay(socketPath, lockPath);
    // An instance still starting or quitting is waited for a little, so that the link this
    // start carries arrives once: in it, or in this start as the next instance.
    const SingleInstanceURLRelay::Start start = relay.listenOrHandOver(
        startURLs, SingleInstanceURLRelay::kHandOverWaitMs,
        options.instanceReplyMs.value_or(SingleInstanceURLRelay::kReplyTimeoutMs));
    if (start.role == SingleInstanceURLRelay::Start::Role::handedOver) {
        qCInfo(Log::app()) << "second start: handed over to the running instance";
        return 0;
    }
    if (start.role == SingleInstanceURLRelay::Start::Role::withdrawn) {
        qCInfo(Log::app()) << "relaunch: came after the running instance took it back; exiting";
        return 0;
    }
    if (start.role == SingleInstanceURLRelay::Start::Role::failed) {
        // One instance per user: the running one keeps the dictation keys.
        qCWarning(Log::app()) << "second start: the running instance did not answer; exiting";
        std::fprintf(stderr,
                     "halvoro: Halvoro is already running for this user, but it did not "
                     "answer. Quit it, or end its process, and start Halvoro again.\n");
        // Started from a menu or a browser, the user sees no terminal.
        applyStoredInterfaceLanguage();
        FreedesktopNotifier notifier;
        StartGiveUpNotice::show(notifier, !startURLs.isEmpty());
        return 1;
    }
    const QList<QUrl>& urls = start.urls;
    qCInfo(Log::app()).noquote() << (relay.isListening()
                                         ? QStringLiteral("instance: running, url relay at %1")
                                               .arg(Log::escaped(relay.socketPath()))
                                         : QStringLiteral(
                                               "instance: running without the url relay"));

    Relauncher relauncher(relay);
    AppDelegate delegate(environment, makeSystemDependencies(environment, options, relauncher));
    QObject::connect(&relay, &SingleInstanceURLRelay::urlReceived, &delegate,
                     [&delegate](const QUrl& url) { delegate.openURLs({url}); });
    QObject::connect(&relay, &SingleInstanceURLRelay::reopenRequested, &delegate,
                     &AppDelegate::reopen);
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &delegate, &AppDelegate::quit);
    // From the first moment of a quit, a start is told at once to become the next instance.
    QObject::connect(&delegate, &AppDelegate::quitting, &relay,
                     &SingleInstanceURLRelay::stopAccepting);

    delegate.finishLaunching();
    registerURLScheme();
    if (!urls.isEmpty()) {
        QTimer::singleShot(0, &delegate, [&delegate, urls] { delegate.openURLs(urls); });
    }
    const int code = QApplication::exec();
    // What a paste put back on the clipboard outlives us with the desktop's clipboard manager.
    X11Clipboard::handOverAtQuit(std::chrono::seconds(2));
    return code;
}

}  // namespace

int runApp(int argc, char** argv, const AppEnvironment& environment, const AppOptions& options) {
    // The url-scheme registration asks GIO in a child: this program, started again.
    if (const auto code = SchemeHandlerRegistration::answerIfAsked(argc, argv)) {
        return *code;
    }
    const int code = runApplication(argc, argv, environment, options);
    // An audio thread left inside a sound server that stopped answering would hold up the
    // sound library's teardown at exit for good; everything of ours has ended by now.
    if (QtAudioInput::stuckThreads() > 0) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

}  // namespace halvoro
