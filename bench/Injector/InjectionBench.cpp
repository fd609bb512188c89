// Time from the call until the text shows in another application's text field: our
// keystroke strategy against `xdotool type --delay 0` on the same text, in the same run,
// on a private X server. xdotool is only a reference figure. An iteration of ours whose text
// does not land exactly ends the benchmark with an error.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <stop_token>
#include <thread>

#include "InjectionBenchMain.h"
#include "InjectionDesktop.h"
#include "Injector/ChainOrchestrator.h"
#include "support/ServiceProcess.h"

namespace halvoro {
namespace {

test::InjectionDesktop* desktop = nullptr;

QString ascii(int length) {
    const QString line = QStringLiteral("The Quick brown fox, 42 jumps over the LAZY dog; ");
    QString text;
    while (text.size() < length) {
        text += line;
    }
    text.truncate(length);
    return text;
}

// 100 characters, 17 of them outside a US layout.
const QString kMixed = QString::fromUtf8(
    "Grüße aus Köln: café, naïve façade — 東京 и Москва 😀 done, and a few more plain words here. "
    "That is it");

constexpr int kOutsideTheLayout = 17;

enum class Typist { ours, xdotool };

bool type(Typist typist, const QString& text) {
    if (typist == Typist::ours) {
        static const auto strategies = ChainOrchestrator::defaultStrategies();
        return !strategies[0]->inject(text, {});
    }
    QProcess xdotool;
    xdotool.start("xdotool", {"type", "--delay", "0", "--", text});
    return xdotool.waitForFinished(60'000) && xdotool.exitCode() == 0;
}

void run(benchmark::State& state, Typist typist, const QString& text) {
    if (!desktop) {
        state.SkipWithError("no desktop");
        return;
    }
    if (typist == Typist::xdotool && !test::haveProgram("xdotool")) {
        state.SkipWithError("xdotool is not installed");
        return;
    }
    auto& target = desktop->qtTarget();
    int landedRuns = 0;
    for (auto _ : state) {
        target.clear();
        desktop->focus(target);
        // Our spare-key bindings from the last iteration are gone: every run starts cold.
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        QElapsedTimer timer;
        timer.start();
        const bool typed = type(typist, text);
        const bool landed = typed && target.waitForText(text, std::chrono::seconds(30));
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (landed) {
            ++landedRuns;
        } else if (typist == Typist::ours) {
            state.SkipWithError("the text did not land exactly");
            return;
        }
    }
    state.counters["chars"] = static_cast<double>(text.toUcs4().size());
    // The reference may garble characters; its time then only tells how long it took.
    state.counters["landed_runs"] = landedRuns;
}

void BM_Ours_100Ascii(benchmark::State& s) {
    run(s, Typist::ours, ascii(100));
}
void BM_Xdotool_100Ascii(benchmark::State& s) {
    run(s, Typist::xdotool, ascii(100));
}
void BM_Ours_1000Ascii(benchmark::State& s) {
    run(s, Typist::ours, ascii(1000));
}
void BM_Xdotool_1000Ascii(benchmark::State& s) {
    run(s, Typist::xdotool, ascii(1000));
}
void BM_Ours_100Mixed(benchmark::State& s) {
    run(s, Typist::ours, kMixed);
    s.counters["outside_layout"] = kOutsideTheLayout;
}
void BM_Xdotool_100Mixed(benchmark::State& s) {
    run(s, Typist::xdotool, kMixed);
    s.counters["outside_layout"] = kOutsideTheLayout;
}

BENCHMARK(BM_Ours_100Ascii)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Xdotool_100Ascii)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Ours_1000Ascii)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Xdotool_1000Ascii)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Ours_100Mixed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Xdotool_100Mixed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace halvoro

int main(int argc, char** argv) {
    return halvoro::bench::runInjectionBenchmarks(argc, argv, halvoro::desktop);
}
