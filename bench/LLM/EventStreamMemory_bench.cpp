/*
 * Measures how the streaming path copes with very large server-sent-event bodies from a loopback
 * peer. Two benchmarks drive the event-stream transport directly and one drives the assistant
 * client that sits on top of it. Each iteration builds a fresh peer, token provider and consumer,
 * starts the stream, and then spins the Qt event loop until a callback reports the end. It then
 * records memory, volume and speed as counters.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "Assist/URLSessionAssistClient.h"
#include "LLM/EventStreamTransport.h"
#include "PeakMemory.h"
#include "ThreadedStreamPeer.h"
#include "support/FakeAccessTokenProvider.h"
#include "support/TestUtil.h"

using namespace halvoro;
using namespace halvoro::test;

namespace {

// The transport alone against a loopback peer that sends as fast as the connection takes
// its bytes, with a consumer that keeps nothing: the peak resident memory above the
// transport's idle is what the transport holds of the stream.
void readStream(benchmark::State& state, std::vector<ThreadedStreamPeer::Step> body) {
    for (auto _ : state) {
        // A new peer for each iteration, so every run sends its whole body from the start.
        ThreadedStreamPeer peer(body);
        FakeAccessTokenProvider tokens;
        EventStreamTransport transport(tokens);
        qint64 events = 0;
        bool ended = false;
        EventStreamTransport::Callbacks callbacks;
        callbacks.onSending = [](const QUrl&) {};
        // Every failure callback and the end of the body set `ended`; a path that left it false
        // would keep the loop below spinning forever.
        callbacks.onTokenFailure = [&](const ZemError&) { ended = true; };
        callbacks.onTransportFailure = [&](const EphemeralNetworkSession::Failure&) {
            ended = true;
        };
        callbacks.onNonHTTPResponse = [&] { ended = true; };
        callbacks.onErrorStatus = [&](int, const QByteArray&) { ended = true; };
        callbacks.onEvent = [&](const SSEEvent&) {
            ++events;
            return false;
        };
        callbacks.onEndOfBody = [&] { ended = true; };

        const PeakMemoryGrowth growth;
        QElapsedTimer clock;
        clock.start();
        // The handle is kept in a local for the whole read loop rather than dropped at once.
        auto handle = transport.start(peer.url(), "{}", std::move(callbacks));
        while (!ended) {
            // Each call handles events for at most 10 ms, so `ended` is checked again at least
            // that often.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.counters["peak_rss_growth_MiB"] = growth.mebibytes();
        state.counters["read_MB"] = static_cast<double>(peer.bodyBytesSent()) / 1e6;
        // For example, 999,999,744 bytes read in 20 s gives 999,999,744 / 1e6 / 20 ≈ 50 MB/s.
        state.counters["MB_per_s"] = static_cast<double>(peer.bodyBytesSent()) / 1e6 / seconds;
        state.counters["events"] = static_cast<double>(events);
    }
}

void BM_EventStreamOf1GBInThousandCharacterEvents(benchmark::State& state) {
    // Each event is 13 + 15 + 1000 + 4 = 1032 bytes, so the integer division gives 968,992 events,
    // 999,999,744 bytes in all.
    const QByteArray event = "event: token\ndata: {\"text\":\"" + QByteArray(1000, 'w') + "\"}\n\n";
    readStream(state, {{0, event, 1'000'000'000 / event.size()}});
}

void BM_EventStreamOf100MBLineWithoutALineBreak(benchmark::State& state) {
    // One `data: ` prefix followed by 100 pieces of 1 MiB of `x`, 104,857,600 bytes with no line
    // break, so no event can complete before the body ends.
    readStream(state, {{0, "data: "}, {0, QByteArray(1 << 20, 'x'), 100}});
}

// A 100 MB answer through the assistant client to a consumer that keeps nothing: how long
// until the run ends, the main thread's longest stall meanwhile, and the peak memory.
void BM_AssistAnswerOf100MB(benchmark::State& state) {
    for (auto _ : state) {
        ThreadedStreamPeer peer(ThreadedStreamPeer::longAnswer(100'000'000));
        FakeAccessTokenProvider tokens;
        URLSessionAssistClient client(peer.url("/v1/assist"), tokens);
        const AssistRequestBody body{
            AssistRequestBody::Ask{"question", std::nullopt, "en", "simplified"}};
        bool ended = false;
        qsizetype kept = 0;
        const PeakMemoryGrowth growth;
        const StallProbe stalls;
        QElapsedTimer clock;
        clock.start();
        // `kept` takes the length of the full text of the Done event, and `ended` stays true once
        // any terminal event has arrived.
        auto handle = client.stream(body, [&](const AssistEvent& event) {
            if (const auto* done = std::get_if<AssistEvent::Done>(&event.value)) {
                kept = done->fullText.size();
            }
            ended = ended || event.isTerminal();
        });
        while (!ended) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        state.counters["seconds_to_end"] = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.counters["longest_stall_ms"] = static_cast<double>(stalls.longest().count());
        state.counters["peak_rss_growth_MiB"] = growth.mebibytes();
        state.counters["kept_units"] = static_cast<double>(kept);
        state.counters["read_MB"] = static_cast<double>(peer.bodyBytesSent()) / 1e6;
    }
}

}  // namespace

// A single iteration each, since one run already streams 100 MB to 1 GB.
BENCHMARK(BM_AssistAnswerOf100MB)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_EventStreamOf1GBInThousandCharacterEvents)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_EventStreamOf100MBLineWithoutALineBreak)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    // The application object must exist before the benchmarks run, because their loops call
    // `processEvents`.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
