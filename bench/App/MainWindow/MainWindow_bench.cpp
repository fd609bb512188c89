// The main window's speed goals: show() to the first full paint of the signed-in window
// (< 150 ms) and a theme change to the repainted sidebar and pane (< 50 ms).
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "App/MainWindow/MainWindowController.h"
#include "App/MainWindow/MainWindowView.h"
#include "App/MainWindow/RootWindowView.h"
#include "App/MainWindow/SidebarView.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroTheme/UiKit.h"

namespace {

using namespace halvoro;

std::unique_ptr<MainWindowController> makeController(UserDefaults& defaults) {
    MainWindowController::Dependencies dependencies;
    dependencies.makeShortcutsModel = [&defaults] {
        return std::make_unique<ShortcutsModel>(defaults, nullptr, nullptr);
    };
    dependencies.defaults = &defaults;
    return std::make_unique<MainWindowController>(std::move(dependencies));
}

// Without a sign-in coordinator the window opens straight into the sidebar and a pane, as
// it does for a signed-in user.
void BM_ShowToFirstPaint(benchmark::State& state) {
    UserDefaults& defaults = UserDefaults::standard();
    for (auto _ : state) {
        auto controller = makeController(defaults);
        controller->show();
        benchmark::DoNotOptimize(controller->window()->grab());
        state.PauseTiming();
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_ThemeRebuild(benchmark::State& state) {
    UserDefaults& defaults = UserDefaults::standard();
    auto controller = makeController(defaults);
    controller->show();
    auto* view = qobject_cast<MainWindowView*>(controller->rootView()->current());
    bool classic = AppPreferences::appTheme(defaults) == AppPreferences::AppTheme::classic;
    for (auto _ : state) {
        classic = !classic;
        QWidget* before = view->sidebar();
        AppPreferences::setAppTheme(
            classic ? AppPreferences::AppTheme::classic : AppPreferences::AppTheme::koi, defaults);
        while (view->sidebar() == before) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmark::DoNotOptimize(controller->window()->grab());
    }
}
BENCHMARK(BM_ThemeRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Preferences of a private, throwaway home.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    UiKit::install(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
