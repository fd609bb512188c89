// The settings panes' speed goals: building, laying out and first painting a pane
// (< 16 ms), one keystroke in the language filter, and repainting the Appearance pane after
// a theme switch.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "Platform/UserDefaults.h"
#include "Settings/SettingsModel.h"
#include "Settings/Views/AboutSettingsView.h"
#include "Settings/Views/AppearanceSettingsView.h"
#include "Settings/Views/AssistantSettingsView.h"
#include "Settings/Views/PrivacySettingsView.h"
#include "Settings/Views/StyleSettingsView.h"
#include "Settings/Views/VoiceLanguageSettingsView.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroTheme/UiKit.h"

namespace {

using namespace halvoro;

struct Fixture {
    UserDefaults defaults;
    SettingsModel model{std::nullopt,
                        std::nullopt,
                        defaults,
                        [] { return QStringLiteral("ID"); },
                        [] { return std::int64_t{0}; },
                        SettingsModel::Callbacks{}};
};

Fixture& fixture() {
    static Fixture shared;
    return shared;
}

// Builds the pane, lays it out at the window's size and paints it once.
void buildAndPaint(benchmark::State& state, const std::function<QWidget*()>& make) {
    QImage image(760, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        std::unique_ptr<QWidget> pane(make());
        pane->resize(image.size());
        pane->show();
        pane->render(&image);
    }
}

void BM_VoiceLanguagePane(benchmark::State& state) {
    buildAndPaint(state, [] { return new VoiceLanguageSettingsView(&fixture().model); });
}
BENCHMARK(BM_VoiceLanguagePane)->Unit(benchmark::kMillisecond);

void BM_StylePane(benchmark::State& state) {
    buildAndPaint(state, [] { return new StyleSettingsView(&fixture().model); });
}
BENCHMARK(BM_StylePane)->Unit(benchmark::kMillisecond);

void BM_AssistantPane(benchmark::State& state) {
    buildAndPaint(state, [] { return new AssistantSettingsView(&fixture().model); });
}
BENCHMARK(BM_AssistantPane)->Unit(benchmark::kMillisecond);

void BM_PrivacyPane(benchmark::State& state) {
    buildAndPaint(state, [] { return new PrivacySettingsView(&fixture().model); });
}
BENCHMARK(BM_PrivacyPane)->Unit(benchmark::kMillisecond);

void BM_AppearancePane(benchmark::State& state) {
    buildAndPaint(state, [] { return new AppearanceSettingsView(&fixture().model); });
}
BENCHMARK(BM_AppearancePane)->Unit(benchmark::kMillisecond);

void BM_AboutPane(benchmark::State& state) {
    buildAndPaint(state, [] { return new AboutSettingsView; });
}
BENCHMARK(BM_AboutPane)->Unit(benchmark::kMillisecond);

// One keystroke: the filter hides rows and the list lays out again.
void BM_LanguageFilterKeystroke(benchmark::State& state) {
    VoiceLanguageSettingsView pane(&fixture().model);
    pane.resize(760, 900);
    pane.show();
    QCoreApplication::processEvents();
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        pane.setFilter(narrow ? QStringLiteral("s") : QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}
BENCHMARK(BM_LanguageFilterKeystroke)->Unit(benchmark::kMicrosecond);

void BM_AppearanceRepaintAfterThemeSwitch(benchmark::State& state) {
    AppearanceSettingsView pane(&fixture().model);
    pane.resize(760, 900);
    pane.show();
    QImage image(pane.size(), QImage::Format_ARGB32_Premultiplied);
    bool classic = false;
    for (auto _ : state) {
        classic = !classic;
        AppPreferences::setAppTheme(
            classic ? AppPreferences::AppTheme::classic : AppPreferences::AppTheme::koi,
            UserDefaults::standard());
        pane.render(&image);
    }
}
BENCHMARK(BM_AppearanceRepaintAfterThemeSwitch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The theme switch writes a preference: keep it away from the user's own settings.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    UiKit::install(app);
    // The process's first texts load their font files (the language list's scripts need
    // several, the CJK ones large): a one-off at the first pane shown, kept out of the
    // per-pane figures and out of the iteration estimate.
    {
        QImage image(760, 900, QImage::Format_ARGB32_Premultiplied);
        VoiceLanguageSettingsView warmUp(&fixture().model);
        warmUp.resize(image.size());
        warmUp.show();
        warmUp.render(&image);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
