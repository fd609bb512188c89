// The UI kit's speed goals: a theme accessor call (< 1 µs), repainting ten shadowed cards
// (< 2 ms) and flowing 200 chips (< 0.2 ms).
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <vector>

#include "Support/HalvoroControls/FlowLayout.h"
#include "Support/HalvoroControls/TagChip.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/SystemSymbols.h"
#include "Support/HalvoroTheme/UiKit.h"

namespace {

using namespace halvoro;

void BM_ThemeAccessor(benchmark::State& state) {
    for (auto _ : state) {
        // DoNotOptimize keeps the accessor's result from being discarded, so the call itself is
        // timed.
        benchmark::DoNotOptimize(HalvoroTheme::violet());
    }
}
BENCHMARK(BM_ThemeAccessor);

void BM_ThemeCurrentPalette(benchmark::State& state) {
    for (auto _ : state) {
        // Same measurement for fetching the whole current palette instead of one colour.
        benchmark::DoNotOptimize(HalvoroTheme::current());
    }
}
BENCHMARK(BM_ThemeCurrentPalette);

// Ten cards with their shadow layers, repainted into an image the size of the window.
void BM_RepaintTenShadowedCards(benchmark::State& state) {
    QWidget window;
    // The layout and every card are owned by the window through Qt parenting, so they are freed
    // with it.
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(26, 22, 26, 30);
    column->setSpacing(16);
    for (int i = 0; i < 10; ++i) {
        auto* card = new CardSurface(16);
        card->setMinimumHeight(80);
        column->addWidget(card);
    }
    // Height is top margin 22 + ten 80-pixel cards + nine 16-pixel gaps + bottom margin 30 = 996,
    // so every card fits at its minimum height.
    window.resize(640, 22 + 10 * 80 + 9 * 16 + 30);
    window.show();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window.render(&image);
        // ClobberMemory keeps the image writes from being treated as unused.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RepaintTenShadowedCards)->Unit(benchmark::kMillisecond);

// Laying out 200 language chips at a settings pane's width.
void BM_FlowTwoHundredChips(benchmark::State& state) {
    QWidget host;
    auto* flow = new FlowLayout(6, 6, &host);
    for (int i = 0; i < 200; ++i) {
        flow->addWidget(new TagChip(QStringLiteral("Language %1").arg(i), i % 3 != 0));
    }
    // The bounds are computed once, so each iteration times one height query plus one placement at
    // a width of 560.
    const QRect bounds(0, 0, 560, flow->heightForWidth(560));
    for (auto _ : state) {
        benchmark::DoNotOptimize(flow->heightForWidth(560));
        flow->setGeometry(bounds);
    }
}
BENCHMARK(BM_FlowTwoHundredChips)->Unit(benchmark::kMicrosecond);

void BM_FlowTwoHundredSizes(benchmark::State& state) {
    std::vector<QSizeF> chips;
    for (int i = 0; i < 200; ++i) {
        // Widths cycle through 60 to 129. For example, chip 2 is 60 + 74 % 70 = 64 wide; every
        // chip is 28 high.
        chips.emplace_back(60 + (i * 37) % 70, 28);
    }
    for (auto _ : state) {
        // Measures the sizes, then places them inside the measured rectangle, without creating any
        // widgets.
        const QSizeF size = FlowLayout::measure(chips, 560, 6, 6);
        benchmark::DoNotOptimize(FlowLayout::place(chips, QRectF(QPointF(), size), 6, 6));
    }
}
BENCHMARK(BM_FlowTwoHundredSizes)->Unit(benchmark::kMicrosecond);

// A symbol drawn at every repaint (the picker's chevron, the panels' glyphs).
void BM_PaintSymbol(benchmark::State& state) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        SystemSymbols::paint(painter, QRectF(0, 0, 40, 40), u"chevron.down", 11,
                             HalvoroTheme::inkFaint());
    }
}
BENCHMARK(BM_PaintSymbol);

}  // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform when none is set, so the run needs no display. UiKit is
    // installed before any widget is created.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    UiKit::install(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
