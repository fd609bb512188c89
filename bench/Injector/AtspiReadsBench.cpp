// The accessibility reads the app makes of another application, against our GTK text view
// and our Qt one on a private X server: the read-back that confirms a landing, and the
// selected-text read an Ask over a selection makes. A read that does not return the field's
// text ends the benchmark with an error.
#include <benchmark/benchmark.h>

#include <future>
#include <stop_token>
#include <thread>

#include "InjectionBenchMain.h"
#include "InjectionDesktop.h"
#include "Injector/ChainOrchestrator.h"
#include "Injector/LandingVerification.h"
#include "Injector/SystemAXValueReader.h"

namespace halvoro {
namespace {

test::InjectionDesktop* desktop = nullptr;

const QString kBefore = QStringLiteral("Please send the quarterly report");
const QString kTyped = QStringLiteral(" today.");

enum class Read { landing, selection };
enum class Toolkit { gtk, qt };

// Runs `read` on a worker while this thread runs its event loop, as the app reads.
template <typename Read>
auto offTheMainThread(Read read) {
    auto result = std::async(std::launch::async, read);
    while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents();
        std::this_thread::yield();
    }
    return result.get();
}

// The target focused, holding the text, all of it selected; false when it could not be.
bool prepareTarget(Toolkit toolkit) {
    if (!desktop) {
        return false;
    }
    test::AppTarget* target = toolkit == Toolkit::gtk ? desktop->gtkTarget() : &desktop->qtTarget();
    if (!target) {
        return false;
    }
    target->clear();
    desktop->focus(*target);
    static const auto strategies = ChainOrchestrator::defaultStrategies();
    return !strategies[0]->inject(kBefore + kTyped, std::stop_token{}) &&
           target->waitForText(kBefore + kTyped) && target->ask("selectall", "selected");
}

void BM_AtspiReads(benchmark::State& state, Read read, Toolkit toolkit) {
    if (!prepareTarget(toolkit)) {
        state.SkipWithError("the target is missing or did not take the text");
        return;
    }
    const SystemAXValueReader reader;
    for (auto _ : state) {
        if (read == Read::landing) {
            const InjectionOutcome outcome = offTheMainThread([&reader] {
                const std::optional<QString> after = reader.focusedValue();
                return verifyLanding(kTyped, kBefore, after, reader.frontmostBundleID(),
                                     InjectionStrategyKind::keystroke, std::nullopt);
            });
            if (!outcome.isSucceeded()) {
                state.SkipWithError("the landing was not read back");
                return;
            }
        } else if (offTheMainThread([&reader] { return reader.selectedText(); }) !=
                   kBefore + kTyped) {
            state.SkipWithError("the selection was not read");
            return;
        }
    }
}

BENCHMARK_CAPTURE(BM_AtspiReads, landing_check_gtk, Read::landing, Toolkit::gtk)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_AtspiReads, selected_text_gtk, Read::selection, Toolkit::gtk)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_AtspiReads, landing_check_qt, Read::landing, Toolkit::qt)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_AtspiReads, selected_text_qt, Read::selection, Toolkit::qt)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);

}  // namespace
}  // namespace halvoro

int main(int argc, char** argv) {
    // The landing check logs every verdict; the figures are what counts here.
    qputenv("QT_LOGGING_RULES", "*.info=false");
    return halvoro::bench::runInjectionBenchmarks(argc, argv, halvoro::desktop);
}
