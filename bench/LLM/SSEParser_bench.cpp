#include <benchmark/benchmark.h>

#include <QByteArray>

#include "LLM/SSELineReader.h"
#include "LLM/SSEParser.h"

using namespace halvoro;

namespace {

// A cleanup-like body: token events with mixed-script text, a heartbeat now and then.
QByteArray makeBody(qsizetype bytes) {
    const QByteArray tokenEvent =
        "event: token\ndata: {\"text\":\" the quick brown fox \xe4\xbd\xa0\xe5\xa5\xbd\"}\n\n";
    QByteArray body;
    body.reserve(bytes + tokenEvent.size());
    for (int i = 0; body.size() < bytes; ++i) {
        body += (i % 16 == 15) ? QByteArray(": ping\r\n") : tokenEvent;
    }
    body.truncate(bytes);
    return body;
}

qsizetype readBody(const QByteArray& body, qsizetype pieceSize) {
    SSELineReader reader;
    SSEParser parser;
    qsizetype events = 0;
    const SSELineReader::LineSink sink = [&](QString line) {
        events += parser.feed(line).has_value();
        return true;
    };
    for (qsizetype i = 0; i < body.size(); i += pieceSize) {
        reader.push(QByteArrayView(body).sliced(i, std::min(pieceSize, body.size() - i)), sink);
    }
    if (auto last = reader.finish()) {
        sink(*last);
    }
    return events + parser.flush().has_value();
}

// Throughput of line splitting, decoding and parsing over one body in large reads.
void BM_ParseBodyInLargeReads(benchmark::State& state) {
    const QByteArray body = makeBody(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(readBody(body, 64 * 1024));
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ParseBodyInLargeReads)->Arg(1 << 20);

// The same body fed one byte at a time, at two sizes: a per-byte cost that stays flat
// as the body grows shows that nothing is re-scanned.
void BM_ParseBodyByteByByte(benchmark::State& state) {
    const QByteArray body = makeBody(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(readBody(body, 1));
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ParseBodyByteByByte)->Arg(1 << 18)->Arg(1 << 20);

// One 1 MB line (a huge payload) byte by byte: the worst case for re-scanning.
void BM_OneLongLineByteByByte(benchmark::State& state) {
    QByteArray body = "event: token\ndata: " + QByteArray(state.range(0), 'x') + "\n\n";
    for (auto _ : state) {
        benchmark::DoNotOptimize(readBody(body, 1));
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_OneLongLineByteByByte)->Arg(1 << 18)->Arg(1 << 20);

}  // namespace
BENCHMARK_MAIN();
