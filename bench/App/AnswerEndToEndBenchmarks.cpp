// Big answers through the app: the test entry of the app on the end-to-end desktop, asked by
// voice, the assistant's loopback peer sending each answer as 1000-character tokens. Per
// answer: the longest main-thread step from its first token through the step that shows it
// (goal: none over 50 ms), the time from the first token to shown, both on the app's own
// clock, beside the answer view's own time for what the panel keeps of it (answer_view_bench,
// run here in the same session; goal: within 1.5x), and the app's resident memory before it,
// once it is shown, and once the next answer is shown (goal: back within 20 MB of before).
// The benchmark waits for the app's lines asleep, never spinning beside the app.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <map>

#include "DesktopBench.h"
#include "ProcessMemory.h"
#include "Spread.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using bench::desktopOrSkip;
using bench::stampOf;

// How long the "answer shown" line may precede the end of the step that showed the answer:
// the test entry presses Copy 100 ms after it, in a step of its own.
constexpr qint64 kShowingStepEndsWithinMs = 90;

QByteArray asTokens(const QString& answer) {
    QByteArray events;
    for (qsizetype at = 0; at < answer.size(); at += 1000) {
        events += test::sse::token(answer.mid(at, 1000));
    }
    return events + test::sse::done("1");
}

// Lets the event loop sleep for `duration`: the peers are served, nothing spins.
void idle(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

// The answer view's own time to show `viewCase`'s text (answer_view_bench's "shown_ms"), run
// now in a process of its own on the same desktop; -1 when it could not be read.
double viewShownMs(const QString& viewCase) {
    static std::map<QString, double> measured;
    if (const auto found = measured.find(viewCase); found != measured.end()) {
        return found->second;
    }
    QProcess view;
    view.setProcessChannelMode(QProcess::SeparateChannels);
    view.start(HALVORO_ANSWER_VIEW_BENCH,
               {"--benchmark_filter=^" + viewCase + "(/|$)", "--benchmark_format=json"});
    if (!view.waitForFinished(300'000)) {
        view.kill();
        view.waitForFinished();
        return -1;
    }
    const QJsonArray runs = QJsonDocument::fromJson(view.readAllStandardOutput())
                                .object()
                                .value("benchmarks")
                                .toArray();
    const double shown =
        runs.isEmpty() ? -1 : runs.first().toObject().value("shown_ms").toDouble(-1);
    measured[viewCase] = shown;
    return shown;
}

// `answer` through the app; `viewCase` is the answer view benchmark that shows what the panel
// keeps of it.
void answerThroughTheApp(benchmark::State& state, const QString& answer, const QString& viewCase) {
    test::DictationDesktop* desktop = desktopOrSkip(state);
    if (!desktop) {
        return;
    }
    QString why;
    QTemporaryDir scratch;
    const QString speech = scratch.path() + "/speech.wav";
    const std::chrono::milliseconds speechLength =
        test::DictationDesktop::speak("What is this?", speech);
    std::vector<double> longestSteps;
    std::vector<double> firstTokenToShown;
    double before = 0;
    double after = 0;
    double next = 0;
    double peak = 0;
    double lowestLoad = 1e9;
    double highestLoad = 0;
    int runs = 0;
    for (auto _ : state) {
        test::DictationApp app;
        app.asr.onText(
            "end",
            {test::PeerAction::text(R"({"type":"final","text":"what is this","language":"en"})"),
             test::PeerAction::text(R"({"type":"done"})")});
        const QString small = "A **short** answer.";
        for (const QString& each : {small, answer, small}) {
            app.assist.respondWith(test::PeerResponse::events().send(asTokens(each)));
        }
        app.setEnvironment("QT_MESSAGE_PATTERN", "%{time boot} %{message}");
        if (speechLength == 0ms || !app.prepare(&why) ||
            !app.launch({"--lag-probe", "--trace-answer"})) {
            state.SkipWithError(("the app did not come up: " + why).toStdString().c_str());
            return;
        }
        desktop->activateTarget();
        // Asks once; the app's stamp of the moment its panel showed the answer, or -1.
        const auto ask = [&](qsizetype* from) -> qint64 {
            *from = app.output().size();
            desktop->holdSpeaking("Shift_R", speech, speechLength);
            if (!app.awaitOutput("answer shown: ", *from, 180s)) {
                return -1;
            }
            const qint64 shown = stampOf(app.output(), *from, QStringLiteral("answer shown: "));
            app.awaitOutput("clipboard: ", *from, 60s);
            idle(2s);  // the plain text, the heap given back
            return shown;
        };
        qsizetype from = 0;
        if (ask(&from) < 0) {
            state.SkipWithError("the first answer was not shown");
            return;
        }
        before += bench::ProcessMemory::of(app.processId()).rssMiB;
        const double loadBefore = bench::loadNow();
        const qint64 shown = ask(&from);
        const double loadAfter = bench::loadNow();
        static const QRegularExpression firstToken(
            QStringLiteral("Answer panel -> streaming\\([1-9]"));
        const qint64 first = stampOf(app.output(), from, firstToken);
        if (shown < 0 || first < 0) {
            state.SkipWithError("the answer was not shown");
            return;
        }
        // Every step that ended from the first token on, through the one that showed the answer.
        static const QRegularExpression stallLine(
            QStringLiteral("^\\s*(\\d+)\\.(\\d{3}) event loop stall: (\\d+) ms"),
            QRegularExpression::MultilineOption);
        const QString log = app.output();
        qint64 longest = 0;
        for (const QRegularExpressionMatch& stall : stallLine.globalMatch(log.mid(from))) {
            const qint64 at =
                stall.captured(1).toLongLong() * 1000 + stall.captured(2).toLongLong();
            if (at >= first && at <= shown + kShowingStepEndsWithinMs) {
                longest = std::max(longest, stall.captured(3).toLongLong());
            }
        }
        longestSteps.push_back(static_cast<double>(longest));
        firstTokenToShown.push_back(static_cast<double>(shown - first));
        std::fprintf(stderr,
                     "answer of %lld characters: longest step %lld ms, first token to shown %lld "
                     "ms (load %.2f before, %.2f after)\n",
                     static_cast<long long>(answer.size()), static_cast<long long>(longest),
                     static_cast<long long>(shown - first), loadBefore, loadAfter);
        lowestLoad = std::min({lowestLoad, loadBefore, loadAfter});
        highestLoad = std::max({highestLoad, loadBefore, loadAfter});
        const bench::ProcessMemory shownMemory = bench::ProcessMemory::of(app.processId());
        after += shownMemory.rssMiB;
        peak = std::max(peak, shownMemory.peakRssMiB);
        if (ask(&from) < 0) {
            state.SkipWithError("the next answer was not shown");
            return;
        }
        next += bench::ProcessMemory::of(app.processId()).rssMiB;
        ++runs;
        app.quit();
    }
    if (runs == 0) {
        return;
    }
    bench::reportSpread(state, "longest_main_thread_step", longestSteps);
    bench::reportSpread(state, "first_token_to_shown", firstTokenToShown);
    const double view = viewShownMs(viewCase);
    state.counters["view_shown_ms"] = view;
    if (view > 0) {
        std::sort(firstTokenToShown.begin(), firstTokenToShown.end());
        state.counters["first_token_to_shown_over_view"] =
            firstTokenToShown[firstTokenToShown.size() / 2] / view;
    }
    state.counters["rss_before_mb"] = before / runs;
    state.counters["rss_after_mb"] = after / runs;
    state.counters["rss_at_next_answer_mb"] = next / runs;
    state.counters["rss_peak_mb"] = peak;
    state.counters["load_lowest"] = lowestLoad;
    state.counters["load_highest"] = highestLoad;
}

// `*a_ ` repeated to `megabytes` MB: the panel keeps its first 256 K characters.
QString starA(int megabytes) {
    return QStringLiteral("*a_ ").repeated(megabytes * 256 * 1024);
}

void BM_AnswerThroughTheApp1MBOfStarA(benchmark::State& state) {
    answerThroughTheApp(state, starA(1), "BM_AnswerViewSteps256KOfStarA");
}
BENCHMARK(BM_AnswerThroughTheApp1MBOfStarA)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_AnswerThroughTheApp10MBOfStarA(benchmark::State& state) {
    answerThroughTheApp(state, starA(10), "BM_AnswerViewSteps256KOfStarA");
}
BENCHMARK(BM_AnswerThroughTheApp10MBOfStarA)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_AnswerThroughTheApp100MBOfStarA(benchmark::State& state) {
    answerThroughTheApp(state, starA(100), "BM_AnswerViewSteps256KOfStarA");
}
BENCHMARK(BM_AnswerThroughTheApp100MBOfStarA)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_AnswerThroughTheApp200KBOfX(benchmark::State& state) {
    answerThroughTheApp(state, QString(200 * 1024, u'x'), "BM_AnswerViewSteps200KBOfX");
}
BENCHMARK(BM_AnswerThroughTheApp200KBOfX)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_AnswerThroughTheApp10MBOfWords(benchmark::State& state) {
    QString words;
    words.reserve(10 * 1024 * 1024 + 64);
    while (words.size() < 10 * 1024 * 1024) {
        words += QStringLiteral("lorem ipsum dolor sit amet, ");
    }
    answerThroughTheApp(state, words, "BM_AnswerViewSteps256KOfWords");
}
BENCHMARK(BM_AnswerThroughTheApp10MBOfWords)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace halvoro

int main(int argc, char** argv) {
    return halvoro::bench::runDesktopBenchmarks(argc, argv);
}
