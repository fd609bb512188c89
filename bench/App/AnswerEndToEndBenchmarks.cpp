// Big answers through the app: the test entry of the app on the end-to-end desktop, asked by
// voice, the assistant's loopback peer sending each answer as 1000-character tokens. Per
// answer: the longest main-thread step from its first token until the panel shows it (goal:
// none over 50 ms for 1 MB), the time from the first token to shown (goal: within 1.5x the
// answer view's own, answer_view_bench), and the app's resident memory before it, once it is
// shown, and once the next answer is shown (goal: back within 20 MB of before).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>

#include "DesktopBench.h"
#include "ProcessMemory.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using bench::desktopOrSkip;
using bench::nowMs;
using bench::stampOf;

QByteArray asTokens(const QString& answer) {
    QByteArray events;
    for (qsizetype at = 0; at < answer.size(); at += 1000) {
        events += test::sse::token(answer.mid(at, 1000));
    }
    return events + test::sse::done("1");
}

void answerThroughTheApp(benchmark::State& state, const QString& answer) {
    test::DictationDesktop* desktop = desktopOrSkip(state);
    if (!desktop) {
        return;
    }
    QString why;
    QTemporaryDir scratch;
    const QString speech = scratch.path() + "/speech.wav";
    const std::chrono::milliseconds speechLength =
        test::DictationDesktop::speak("What is this?", speech);
    double longestStep = 0;
    double firstTokenToShown = 0;
    double before = 0;
    double after = 0;
    double next = 0;
    double peak = 0;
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
        // Asks once; the moment the panel showed the answer, or -1.
        const auto ask = [&](qsizetype* from) {
            *from = app.output().size();
            desktop->holdSpeaking("Shift_R", speech, speechLength);
            qint64 shown = -1;
            const QDeadlineTimer deadline(180000);
            while (!deadline.hasExpired() && shown < 0) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                if (app.output().indexOf("answer shown: ", *from) >= 0) {
                    shown = nowMs();
                }
            }
            app.waitForOutput("clipboard: ", 60s);
            test::spin(2s);  // the plain text, the heap given back
            return shown;
        };
        qsizetype from = 0;
        if (ask(&from) < 0) {
            state.SkipWithError("the first answer was not shown");
            return;
        }
        before += bench::ProcessMemory::of(app.processId()).rssMiB;
        const qint64 shown = ask(&from);
        static const QRegularExpression firstToken(
            QStringLiteral("Answer panel -> streaming\\([1-9]"));
        const qint64 first = stampOf(app.output(), from, firstToken);
        if (shown < 0 || first < 0) {
            state.SkipWithError("the answer was not shown");
            return;
        }
        const QString log = app.output();
        const qsizetype shownAt = log.indexOf("answer shown: ", from);
        longestStep =
            std::max(longestStep,
                     static_cast<double>(
                         test::DictationApp::longestStall(log.mid(from, shownAt - from)).count()));
        firstTokenToShown += static_cast<double>(shown - first);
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
    if (runs > 0) {
        state.counters["longest_main_thread_step_ms"] = longestStep;
        state.counters["first_token_to_shown_ms"] = firstTokenToShown / runs;
        state.counters["rss_before_mb"] = before / runs;
        state.counters["rss_after_mb"] = after / runs;
        state.counters["rss_at_next_answer_mb"] = next / runs;
        state.counters["rss_peak_mb"] = peak;
    }
}

void BM_AnswerThroughTheApp1MBOfStarA(benchmark::State& state) {
    answerThroughTheApp(state, QStringLiteral("*a_ ").repeated(256 * 1024));
}
BENCHMARK(BM_AnswerThroughTheApp1MBOfStarA)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_AnswerThroughTheApp200KBOfX(benchmark::State& state) {
    answerThroughTheApp(state, QString(200 * 1024, u'x'));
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
    answerThroughTheApp(state, words);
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
