/*
 * Benchmarks WordCounter::count over a generated text of roughly 10,000 words mixing Latin, Han,
 * Cyrillic, Arabic, numeric and punctuation tokens. The text is built once, outside the timed
 * loop. The word count from the last call and the text's UTF-16 length are reported as counters,
 * so the counter's total can be set against the generator's own tally.
 */
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include "Support/WordCounter.h"

namespace {

// About 10,000 words of dictation-like text mixing Latin, Han (one word per character),
// Cyrillic, Arabic, digits and punctuation.
QString mixedScriptText() {
    const QStringList latin{"the",     "meeting", "moved", "to",     "Thursday,", "please",
                            "confirm", "café",    "naïve", "résumé", "e-mail",    "don't"};
    const QStringList han{QString::fromUtf8("我们"), QString::fromUtf8("明天开会"),
                          QString::fromUtf8("请确认"), QString::fromUtf8("谢谢")};
    const QStringList other{QString::fromUtf8("Привет"),
                            QString::fromUtf8("мир"),
                            QString::fromUtf8("مرحبا"),
                            "2024",
                            "3.5%",
                            QString::fromUtf8("—")};
    QString text;
    int words = 0;
    // Stops once the tally reaches 10,000, so the text can overshoot by part of a round.
    for (int i = 0; words < 10000; ++i) {
        const QString& l = latin[i % latin.size()];
        const QString& h = han[i % han.size()];
        const QString& o = other[i % other.size()];
        // The Han token is joined directly to the following Latin word with no space between them.
        text += l + u' ' + h + l + u' ' + o + u' ';
        // The generator's tally per round is two Latin words, one per Han character, and the other
        // token unless it is the dash. For example, i = 1 adds 2 + 4 + 1 = 7 for "明天开会" and "мир".
        words += 2 + static_cast<int>(h.size()) + (o == QString::fromUtf8("—") ? 0 : 1);
        if (i % 10 == 9) {
            // Every tenth round ends with an ideographic full stop and a newline.
            text += QString::fromUtf8("。\n");
        }
    }
    return text;
}

void BM_WordCounterMixedScript10kWords(benchmark::State& state) {
    const QString text = mixedScriptText();
    std::int64_t words = 0;
    for (auto _ : state) {
        words = halvoro::WordCounter::count(text);
        benchmark::DoNotOptimize(words);
    }
    // Records the word count from the final call and the text's length in UTF-16 units.
    state.counters["words"] = static_cast<double>(words);
    state.counters["utf16_units"] = static_cast<double>(text.size());
}
BENCHMARK(BM_WordCounterMixedScript10kWords)->Unit(benchmark::kMicrosecond);

}  // namespace
