// The answer view on the main thread: the longest step of the event loop (one event handled)
// while a huge answer goes into the view (goal: none over 16 ms in a release build), and the
// memory the process holds after 200 contents, scales and themes (goal: within 2 MB of one
// content's).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <utility>

#include "AnswerPanel/MarkdownText.h"
#include "Support/HalvoroTheme/UiKit.h"

namespace {

using namespace halvoro;

// Times each event the main thread handles, outermost only: a step of the event loop.
class TimedApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (depth_++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        QElapsedTimer clock;
        clock.start();
        const bool handled = QApplication::notify(receiver, event);
        longestNs_ = std::max(longestNs_, clock.nsecsElapsed());
        --depth_;
        return handled;
    }
    qint64 takeLongestNs() { return std::exchange(longestNs_, 0); }

  private:
    int depth_ = 0;
    qint64 longestNs_ = 0;
};

TimedApplication* application() {
    return static_cast<TimedApplication*>(QCoreApplication::instance());
}

struct Steps {
    double longestMs = 0;
    double totalMs = 0;
};

// Runs the event loop until `view` shows what `start` gave it: the longest main-thread step
// in that time (the call itself is one) and the time until it was shown.
Steps runUntilShown(MarkdownText& view, const std::function<void()>& start) {
    QEventLoop loop;
    const auto connection =
        QObject::connect(&view, &MarkdownText::contentShown, &loop, &QEventLoop::quit);
    application()->takeLongestNs();
    QElapsedTimer total;
    total.start();
    start();
    const qint64 call = total.nsecsElapsed();
    if (!view.isContentShown()) {
        loop.exec();
    }
    Steps steps;
    steps.totalMs = static_cast<double>(total.nsecsElapsed()) / 1e6;
    steps.longestMs = static_cast<double>(std::max(call, application()->takeLongestNs())) / 1e6;
    QObject::disconnect(connection);
    return steps;
}

void showHuge(benchmark::State& state, const QString& text) {
    MarkdownText view;
    view.resize(420, 300);
    view.show();
    double longest = 0;
    double total = 0;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;  // another colour each time, so the view renders again
        const Steps steps = runUntilShown(
            view, [&] { view.setContent(text, 1.0, Qt::black, flip ? Qt::blue : Qt::darkBlue); });
        longest = std::max(longest, steps.longestMs);
        total += steps.totalMs;
        state.SetIterationTime(static_cast<double>(steps.totalMs) / 1000);
    }
    state.counters["longest_step_ms"] = static_cast<double>(longest);
    state.counters["shown_ms"] =
        static_cast<double>(total) / static_cast<double>(state.iterations());
}

void BM_AnswerViewSteps200KBOfX(benchmark::State& state) {
    showHuge(state, QString(200 * 1024, u'x'));
}
BENCHMARK(BM_AnswerViewSteps200KBOfX)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_AnswerViewSteps1MBOfStarA(benchmark::State& state) {
    showHuge(state, QStringLiteral("*a_ ").repeated(256 * 1024));
}
BENCHMARK(BM_AnswerViewSteps1MBOfStarA)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// What the answer panel keeps of the 1 MB answer: its first 256 K characters.
void BM_AnswerViewSteps256KOfStarA(benchmark::State& state) {
    showHuge(state, QStringLiteral("*a_ ").repeated(64 * 1024));
}
BENCHMARK(BM_AnswerViewSteps256KOfStarA)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// What the answer panel keeps of a 10 MB answer of words.
void BM_AnswerViewSteps256KOfWords(benchmark::State& state) {
    QString words;
    while (words.size() < 256 * 1024) {
        words += QStringLiteral("lorem ipsum dolor sit amet, ");
    }
    words.truncate(256 * 1024);
    showHuge(state, words);
}
BENCHMARK(BM_AnswerViewSteps256KOfWords)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

double heapMB() {
    malloc_trim(0);
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

double residentMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
        }
    }
    return 0;
}

// A 124 K-character answer shown once, then again at 200 scales and themes, as a resize
// and theme changes would ask for it.
void BM_AnswerViewMemoryAfter200Contents(benchmark::State& state) {
    const QString section = QStringLiteral(
        "## Step\nHere is a **short** paragraph with *emphasis*, `code`, a "
        "[link](https://example.com/a), long enough to look like a real answer.\n"
        "- First point with __strong__ text\n- Second point, a little longer\n\n");
    const QString answer = section.repeated(124 * 1024 / section.size());
    double one = 0;
    double after = 0;
    double rss = 0;
    for (auto _ : state) {
        MarkdownText view;
        view.resize(560, 360);
        view.show();
        runUntilShown(view, [&] { view.setContent(answer, 1.0, Qt::black, Qt::blue); });
        one = heapMB();
        for (int i = 1; i <= 200; ++i) {
            const double scale = 1.0 + (i % 46) / 100.0;
            runUntilShown(view, [&] {
                view.setContent(answer, scale, i % 2 ? Qt::white : Qt::black, Qt::blue);
            });
        }
        after = heapMB();
        rss = residentMB();
    }
    state.counters["heap_one_MB"] = one;
    state.counters["heap_after_200_MB"] = after;
    state.counters["heap_growth_MB"] = after - one;
    state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_AnswerViewMemoryAfter200Contents)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TimedApplication app(argc, argv);
    halvoro::UiKit::install(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
