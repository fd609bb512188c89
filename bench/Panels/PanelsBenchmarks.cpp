// The floating panels' per-frame and per-token costs, and the answer's Markdown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>

#include "AnswerPanel/AnswerMarkdown.h"
#include "AnswerPanel/AnswerPanelController.h"
#include "AnswerPanel/MarkdownText.h"
#include "Indicator/IndicatorController.h"
#include "Indicator/IndicatorView.h"
#include "Platform/QtDesktopScreens.h"
#include "Platform/QtPanelTimer.h"
#include "Platform/UserDefaults.h"
#include "Support/HalvoroTheme/UiKit.h"

namespace {

using namespace halvoro;

// One display frame of the recording indicator: the pill and its 13 bars painted.
void BM_WaveformFrame(benchmark::State& state) {
    UserDefaults defaults;
    QtDesktopScreens screens;
    IndicatorController indicator([] {}, [] {}, {screens, defaults, QtPanelTimer::factory()});
    indicator.set(IndicatorState::recording());
    indicator.setLevel(0.4f);
    IndicatorView& view = indicator.panel();
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        view.render(&frame, {}, {}, QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_WaveformFrame)->Unit(benchmark::kMicrosecond);

// appendToken while a streamed answer grows to 1 MB, four characters a token. With
// `logged`, the per-token log line is formatted and handed to a message handler.
void appendTokens(benchmark::State& state, bool logged) {
    QLoggingCategory::setFilterRules(
        logged ? QString() : QStringLiteral("com.halvoro.Halvoro.answerPanel.info=false"));
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    UserDefaults defaults;
    QtDesktopScreens screens;
    AnswerPanelController panel([](const QString&) {}, [] {},
                                {screens, defaults, QtPanelTimer::factory()});
    const QString token = QStringLiteral("ab c");
    constexpr qsizetype kAnswer = 1 << 20;
    panel.begin("question");
    for (auto _ : state) {
        if (panel.state().payload().size() >= kAnswer) {
            state.PauseTiming();
            panel.begin("question");
            state.ResumeTiming();
        }
        panel.appendToken(token);
    }
    state.SetItemsProcessed(state.iterations());
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
}
void BM_AppendToken(benchmark::State& state) {
    appendTokens(state, false);
}
void BM_AppendTokenLogged(benchmark::State& state) {
    appendTokens(state, true);
}
BENCHMARK(BM_AppendToken)->Iterations(262144);
BENCHMARK(BM_AppendTokenLogged)->Iterations(262144);

QString answer20KB() {
    const QString section = QStringLiteral(
        "## Step\n"
        "Here is a **short** paragraph with *emphasis*, `code`, a [link](https://example.com/a) "
        "and an escaped \\* star, long enough to look like a real answer to a question.\n"
        "- First point with __strong__ text\n"
        "- Second point, a little longer so that it wraps onto the next line\n"
        "3. Numbered as written\n\n");
    QString text;
    while (text.size() < 20 * 1024) {
        text += section;
    }
    return text;
}

void BM_RenderMarkdown20KB(benchmark::State& state) {
    const QString text = answer20KB();
    for (auto _ : state) {
        benchmark::DoNotOptimize(AnswerMarkdown::renderMarkdown(text, 1.0));
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_RenderMarkdown20KB)->Unit(benchmark::kMicrosecond);

void BM_MarkdownPlainText20KB(benchmark::State& state) {
    const QString text = answer20KB();
    for (auto _ : state) {
        benchmark::DoNotOptimize(AnswerMarkdown::markdownPlainText(text));
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_MarkdownPlainText20KB)->Unit(benchmark::kMicrosecond);

// Hostile and huge answers: every character of `[a](` starts a link that never closes, and
// a megabyte of plain words makes one long paragraph.
QString hostileLinks100KB() {
    return QStringLiteral("[a](").repeated(25 * 1024);
}

QString words1MB() {
    QString text;
    const QString word = QStringLiteral("lorem ipsum dolor sit amet, ");
    while (text.size() < 1024 * 1024) {
        text += word;
    }
    return text;
}

void renderAnswer(benchmark::State& state, const QString& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(AnswerMarkdown::renderMarkdown(text, 1.0));
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

// Goals: under 50 ms for 100 KB of `[a](`, under 200 ms for 1 MB of words.
void BM_RenderMarkdownHostileLinks100KB(benchmark::State& state) {
    renderAnswer(state, hostileLinks100KB());
}
BENCHMARK(BM_RenderMarkdownHostileLinks100KB)->Unit(benchmark::kMillisecond);

void BM_RenderMarkdownWords1MB(benchmark::State& state) {
    renderAnswer(state, words1MB());
}
BENCHMARK(BM_RenderMarkdownWords1MB)->Unit(benchmark::kMillisecond);

// The answer view's part on the main thread: the rendered text into its document, and the
// layout of what the panel shows first.
void showAnswer(benchmark::State& state, const QString& text) {
    MarkdownText view;
    view.resize(420, 300);
    view.show();
    const QColor body(Qt::black), accent(Qt::blue);
    bool flip = false;
    for (auto _ : state) {
        // Another colour each time, so the view renders again.
        flip = !flip;
        view.setContent(text, 1.0, body, flip ? body : accent);
        while (!view.isContentShown()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
}

void BM_ShowAnswerHostileLinks100KB(benchmark::State& state) {
    showAnswer(state, hostileLinks100KB());
}
BENCHMARK(BM_ShowAnswerHostileLinks100KB)->Unit(benchmark::kMillisecond);

void BM_ShowAnswerWords1MB(benchmark::State& state) {
    showAnswer(state, words1MB());
}
BENCHMARK(BM_ShowAnswerWords1MB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    halvoro::UiKit::install(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
