#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Support/VoicedSessionWiring.h"

// Counts heap allocations so the run can show that feeding a chunk allocates nothing.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// One chunk's level through the gate, alternating runs of speech and pauses so every
// path (arming, emitting, breaking the run) is taken.
void BM_VoicedGateFeedPerChunk(benchmark::State& state) {
    long emitted = 0;
    halvoro::VoicedSessionWiring wiring(
        halvoro::VoicedGate::defaultConsecutiveFrames, [&emitted] { ++emitted; },
        [](float level) { benchmark::DoNotOptimize(level); });
    const float levels[] = {0.02f, 0.03f, 0.05f, 0.04f, 0.001f, 0.02f, 0.0f, 0.1f};
    std::size_t i = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        wiring.feed(levels[i++ & 7]);
    }
    const long allocated = allocations.load() - before;
    state.counters["allocations"] = static_cast<double>(allocated);
    state.counters["emitted"] = static_cast<double>(emitted);
}
BENCHMARK(BM_VoicedGateFeedPerChunk)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
