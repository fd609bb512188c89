#pragma once

#include <functional>
#include <memory>

#include "App/IndicatorSurface.h"
#include "App/PermissionProbing.h"
#include "App/Session/DictationSession.h"
#include "App/Session/SessionHost.h"
#include "App/WindowOpening.h"
#include "Auth/BrowserOpening.h"
#include "Auth/SessionStorage.h"
#include "Auth/SupabaseAuthAPI.h"
#include "Support/Result.h"

namespace halvoro {

class AppDelegate;
class LocalStore;
class UserDefaults;

// Everything the coordinator takes from outside: the system's pieces in the app, fakes in
// tests. Each factory runs once, on the main thread, at the launch step that needs it.
struct AppDependencies {
    UserDefaults* defaults = nullptr;  // the standard user defaults; outlives the app
    std::unique_ptr<SupabaseAuthAPI> authAPI;
    std::unique_ptr<SessionStorage> sessionStorage;
    std::unique_ptr<BrowserOpening> browser;
    std::unique_ptr<PermissionProbing> permissions;
    // Opens (and migrates) the local store; blocks, so it runs on a worker.
    std::function<Result<std::shared_ptr<LocalStore>>()> openStore;
    std::function<std::unique_ptr<IndicatorSurface>(std::function<void()> onCancel,
                                                    std::function<void()> onFinish)>
        makeIndicator;
    std::function<std::unique_ptr<DictationSession>(SessionHost& host, IndicatorSurface* indicator)>
        makeSession;
    std::function<std::unique_ptr<MainWindowOpening>(AppDelegate& app)> makeMainWindow;
    std::function<std::unique_ptr<FeedbackWindowOpening>(AppDelegate& app)> makeFeedbackWindow;
    // Made with the coordinator, before the launch.
    std::function<std::unique_ptr<OnboardingOpening>(AppDelegate& app)> makeOnboarding;
    // Whether a system tray hosts the status item.
    std::function<bool()> trayAvailable;
    // The status item's template image.
    QString menuBarImage = QStringLiteral(":/halvoro/HalvoroMenuBar.svg");
    // Starts the new instance and tells whether it took over (see Relauncher).
    std::function<void(std::function<void(bool started)>)> startNewInstance;
    // Ends the event loop.
    std::function<void()> exitEventLoop;
    // Shows the interface in the language with that interface code (its translations and the
    // default locale); the launch calls it before any window exists.
    std::function<void(const QString& code)> applyInterfaceLanguage;
};

}  // namespace halvoro
