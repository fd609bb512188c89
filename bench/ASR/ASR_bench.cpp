// The recognition client's two latency goals: handing one chunk over on the audio
// thread, and the time from `finish` to the end frame arriving at a loopback service.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <memory>

#include "ASR/ProxyWebSocketASR.h"
#include "support/ASR/ASRTestPeer.h"
#include "support/FakeAccessTokenProvider.h"

using namespace halvoro;

namespace {

template <typename Condition>
void spinUntil(Condition condition) {
    while (!condition()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// The client runs on its own thread with an event loop, draining to the peer while the
// benchmark thread plays the audio thread.
void BM_EnqueueChunkOnTheAudioThread(benchmark::State& state) {
    test::ASRTestPeer peer;
    QThread owner;
    owner.start();
    std::unique_ptr<test::FakeAccessTokenProvider> tokens;
    std::unique_ptr<ProxyWebSocketASR> client;
    QObject context;
    context.moveToThread(&owner);
    QMetaObject::invokeMethod(
        &context,
        [&] {
            tokens = std::make_unique<test::FakeAccessTokenProvider>();
            client = std::make_unique<ProxyWebSocketASR>(peer.url(), *tokens,
                                                         ProxyWebSocketASR::Callbacks{});
            client->start({"en"}, {});
        },
        Qt::BlockingQueuedConnection);
    while (peer.connectionCount() == 0) {
        QThread::msleep(1);
    }

    // 10 ms of audio; the size does not change the hand-over, only the loopback traffic.
    const QByteArray chunk(320, '\x11');
    for (auto _ : state) {
        client->sendAudio(chunk);
    }
    state.SetItemsProcessed(state.iterations());

    QMetaObject::invokeMethod(
        &context,
        [&] {
            client.reset();
            tokens.reset();
        },
        Qt::BlockingQueuedConnection);
    owner.quit();
    owner.wait();
}
BENCHMARK(BM_EnqueueChunkOnTheAudioThread)->Iterations(200000)->Repetitions(5);

// Client and peer as in the app: the client on this (main) thread, the peer on its own.
void BM_FinishToEndFrameAtThePeer(benchmark::State& state) {
    test::ASRTestPeer peer;
    test::FakeAccessTokenProvider tokens;
    ProxyWebSocketASR client(peer.url(), tokens, ProxyWebSocketASR::Callbacks{});
    const QByteArray chunk(2730, '\x22');
    int connection = 0;
    for (auto _ : state) {
        client.start({"en"}, {});
        for (int i = 0; i < 3; ++i) {
            client.sendAudio(chunk);
        }
        spinUntil([&] {
            return peer.connectionCount() > connection &&
                   peer.connection(connection).frames.size() == 4;
        });

        const auto begin = std::chrono::steady_clock::now();
        client.finish();
        spinUntil([&] { return peer.connection(connection).frames.size() == 5; });
        const auto elapsed = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        ++connection;
    }
    client.cancel();
}
BENCHMARK(BM_FinishToEndFrameAtThePeer)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
