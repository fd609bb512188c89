// The walkthrough's speed goals: a step switch (< 16 ms), one frame of the microphone bars
// (< 0.5 ms) and the CPU share while the microphone step shows, and the main thread's part
// of a permission poll tick.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include "App/Onboarding/FakePractice.h"
#include "App/Onboarding/MicLevelBars.h"
#include "App/Onboarding/OnboardingController.h"
#include "App/Onboarding/PermissionsContent.h"
#include "App/Onboarding/WalkthroughView.h"
#include "Platform/UserDefaults.h"
#include "Support/HalvoroTheme/UiKit.h"

namespace {

using namespace halvoro;

struct Fixture {
    UserDefaults defaults;
    test::FakePermissionReading reader;
    test::FakePracticeHost host;
    std::unique_ptr<OnboardingController> controller;

    Fixture() {
        OnboardingController::Dependencies dependencies;
        dependencies.defaults = &defaults;
        dependencies.permissions = &reader;
        controller = std::make_unique<OnboardingController>(dependencies);
        controller->setHost(&host);
        controller->show(OnboardingMode::fullWalkthrough);
        reader.answer();
    }
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// From the microphone test to the shortcut test and back, each painted.
void BM_StepSwitch(benchmark::State& state) {
    Fixture fixture;
    auto& model = *fixture.controller->model();
    model.primary();
    model.primary();  // the microphone test
    for (auto _ : state) {
        model.primary();
        benchmark::DoNotOptimize(fixture.controller->window()->grab());
        model.back();
        benchmark::DoNotOptimize(fixture.controller->window()->grab());
    }
    state.SetLabel("per two switches");
}
BENCHMARK(BM_StepSwitch)->Unit(benchmark::kMillisecond);

void BM_BarsFrame(benchmark::State& state) {
    double t = 0;
    MicLevelBars bars([] { return 0.6f; }, [&t] { return t; });
    bars.resize(620, 60);
    QImage image(bars.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        t += 0.016;
        bars.render(&image);
    }
}
BENCHMARK(BM_BarsFrame)->Unit(benchmark::kMicrosecond);

// The process's CPU share over two seconds with the microphone step on screen.
void BM_MicStepCpuShare(benchmark::State& state) {
    Fixture fixture;
    fixture.controller->model()->primary();
    fixture.controller->model()->primary();
    for (auto _ : state) {
        const double cpuBefore = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["cpu_share"] = (cpuSeconds() - cpuBefore) / (wall.elapsed() / 1000.0);
    }
}
BENCHMARK(BM_MicStepCpuShare)->Iterations(1)->Unit(benchmark::kMillisecond);

// What one tick costs the main thread: the read's answer and the permission rows.
void BM_PollTick(benchmark::State& state) {
    test::FakePermissionReading reader;
    OnboardingModel model(reader, [] {});
    PermissionsContent content(model, {});
    bool granted = false;
    for (auto _ : state) {
        granted = !granted;
        reader.state = {granted, true, granted};
        model.refresh();
        reader.answer();
    }
}
BENCHMARK(BM_PollTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiKit::install(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
