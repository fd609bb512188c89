// What a live practice step costs the main thread: each sink call of a 2,000-token stream
// while recording (the partial is shown) and while processing (it is not), and showing a
// 20 KB Markdown answer when it arrives.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "App/Onboarding/FakePractice.h"
#include "App/Onboarding/OnboardingController.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "App/Onboarding/WalkthroughWindow.h"
#include "Platform/UserDefaults.h"
#include "Support/HalvoroTheme/UiKit.h"

namespace {

using namespace halvoro;

constexpr int kTokens = 2000;

// The walkthrough open at `step`, its practice model attached to the fake host.
struct Fixture {
    UserDefaults defaults;
    test::FakePermissionReading reader;
    test::FakePracticeHost host;
    std::unique_ptr<OnboardingController> controller;

    explicit Fixture(const OnboardingStep& step) {
        host.signedIn = true;
        OnboardingController::Dependencies dependencies;
        dependencies.defaults = &defaults;
        dependencies.permissions = &reader;
        controller = std::make_unique<OnboardingController>(dependencies);
        controller->setHost(&host);
        controller->show(OnboardingMode::fullWalkthrough);
        reader.answer();
        while (controller->model()->flow().current() != step) {
            controller->model()->primary();
        }
        QCoreApplication::processEvents();
    }
};

// Tokens of a few letters with spaces, as a recogniser streams them.
QStringList tokens() {
    QStringList result;
    const QStringList words = {QStringLiteral("so "),     QStringLiteral("we "),
                               QStringLiteral("should "), QStringLiteral("probably "),
                               QStringLiteral("ship "),   QStringLiteral("it "),
                               QStringLiteral("by "),     QStringLiteral("Friday, ")};
    for (int i = 0; i < kTokens; ++i) {
        result << words.at(i % words.size());
    }
    return result;
}

// One stream of `kTokens` partials, each followed by the event loop's turn (layout and
// paint); the counter is the time per sink call.
void streamPartials(benchmark::State& state, bool processing) {
    Fixture fixture(OnboardingStep::practice(ActionKind::dictate));
    PracticeSink& sink = *fixture.host.attached;
    const QStringList stream = tokens();
    for (auto _ : state) {
        sink.recordingStarted();
        if (processing) {
            sink.processingStarted(QStringLiteral("the spoken words"));
        }
        QString text;
        for (const QString& token : stream) {
            text += token;
            sink.partialTranscript(text);
            QCoreApplication::processEvents();
        }
        sink.reset();
        QCoreApplication::processEvents();
    }
    state.counters["per_call"] = benchmark::Counter(
        kTokens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SinkCallWhileRecording(benchmark::State& state) {
    streamPartials(state, false);
}
BENCHMARK(BM_SinkCallWhileRecording)->Unit(benchmark::kMillisecond);

void BM_SinkCallWhileProcessing(benchmark::State& state) {
    streamPartials(state, true);
}
BENCHMARK(BM_SinkCallWhileProcessing)->Unit(benchmark::kMillisecond);

// About 20 KB of headings, bullets, numbered items and inline styling.
QString longAnswer(int variant) {
    QString answer;
    int section = 0;
    while (answer.size() < 20 * 1024) {
        answer += QStringLiteral("## Part %1.%2\n").arg(variant).arg(++section);
        answer += QStringLiteral(
                      "A **bold** claim with `code`, *emphasis* and a "
                      "[link](https://example.com/%1).\n")
                      .arg(section);
        for (int item = 1; item <= 4; ++item) {
            answer += QStringLiteral(
                          "- point %1 of the list, long enough to wrap in the "
                          "panel's narrow column\n")
                          .arg(item);
        }
        answer += QStringLiteral("1. first\n2. second\n\n");
    }
    return answer;
}

// The answer arrives and is laid out and painted once.
void BM_DeliverLongAnswer(benchmark::State& state) {
    Fixture fixture(OnboardingStep::practice(ActionKind::ask));
    PracticeSink& sink = *fixture.host.attached;
    const QString answers[] = {longAnswer(1), longAnswer(2)};
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sink.recordingStarted();
        sink.processingStarted(QStringLiteral("tell me everything"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        sink.deliver(answers[next], PracticeOutputKind::answer);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(fixture.controller->window()->grab());
        next = 1 - next;
    }
    state.counters["bytes"] = static_cast<double>(answers[0].toUtf8().size());
}
BENCHMARK(BM_DeliverLongAnswer)->Unit(benchmark::kMillisecond);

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
