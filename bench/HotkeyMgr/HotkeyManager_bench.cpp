// Cost of one modifier-flags change up to the handler call: the uptime clock read,
// the pass over the detectors and the handler. The source runs its loop body on the
// benchmark thread, so the flags callback is called where the loop would call it.
#include <benchmark/benchmark.h>

#include <array>

#include "HotkeyMgr/HotkeyManager.h"
#include "Platform/ModifierFlags.h"
#include "Platform/ModifierKeyTracker.h"

using namespace halvoro;

namespace {

class InlineSource final : public ModifierFlagsSource {
  public:
    bool preflightListenAccess() override { return true; }
    void requestListenAccess() override {}
    void spawnLoopThread(std::function<void()> body) override { body(); }
    void stopLoopThread() override {}
    bool installTap(Callbacks callbacks) override {
        callbacks_ = std::move(callbacks);
        return true;
    }
    bool isTapInstalled() const override { return true; }
    void enableTap() override {}
    void runLoop() override {}
    void post(std::function<void()> block) override { block(); }

    void deliver(std::uint64_t flags) { callbacks_.onFlagsChanged(flags); }

  private:
    Callbacks callbacks_;
};

class NoWake final : public WakeNotifier {
  public:
    std::unique_ptr<Subscription> subscribe(std::function<void()>) override { return nullptr; }
};

const std::vector<ActionBinding> kBindings = {
    {"default-dictate", ActionKind::dictate, ModifierHotkey::rightCommand, true, true},
    {"default-translate", ActionKind::translate, ModifierHotkey::rightOption, true, true},
    {"default-ask", ActionKind::ask, ModifierHotkey::rightShift, true, true},
    {"polish", ActionKind::polish, ModifierHotkey::rightControl, true, true},
};

// Alternating press and release of Right Command: one handler call per change.
void BM_FlagsChangeToHandler(benchmark::State& state) {
    NoWake wake;
    auto owned = std::make_unique<InlineSource>();
    InlineSource& source = *owned;
    std::int64_t calls = 0;
    HotkeyManager manager(
        kBindings,
        [&calls](ActionKind, HotkeyEvent event) {
            benchmark::DoNotOptimize(calls += event.timestamp > 0);
        },
        std::move(owned), wake);
    manager.start();
    const std::array<std::uint64_t, 2> flags{ModifierFlags::kRightCommand | ModifierFlags::kCommand,
                                             0};
    std::size_t i = 0;
    for (auto _ : state) {
        source.deliver(flags[i++ & 1]);
    }
    state.counters["handlerCalls"] = static_cast<double>(calls);
}
BENCHMARK(BM_FlagsChangeToHandler);

// The same, starting one step earlier: a raw key event's keycode through the key
// tracker of the X11 source.
void BM_RawKeyToHandler(benchmark::State& state) {
    NoWake wake;
    auto owned = std::make_unique<InlineSource>();
    InlineSource& source = *owned;
    std::int64_t calls = 0;
    HotkeyManager manager(
        kBindings, [&calls](ActionKind, HotkeyEvent) { benchmark::DoNotOptimize(++calls); },
        std::move(owned), wake);
    manager.start();
    std::array<std::string_view, ModifierKeyTracker::kKeycodeCount> names{};
    names[134] = "RWIN";
    names[108] = "RALT";
    names[62] = "RTSH";
    names[105] = "RCTL";
    ModifierKeyTracker tracker;
    tracker.setKeyNames(names);
    bool press = true;
    for (auto _ : state) {
        if (press ? tracker.press(134) : tracker.release(134)) {
            source.deliver(tracker.flags());
        }
        press = !press;
    }
    state.counters["handlerCalls"] = static_cast<double>(calls);
}
BENCHMARK(BM_RawKeyToHandler);

// A change that moves no bound key: clock read and detector pass only.
void BM_UnboundFlagsChange(benchmark::State& state) {
    NoWake wake;
    auto owned = std::make_unique<InlineSource>();
    InlineSource& source = *owned;
    HotkeyManager manager(
        kBindings, [](ActionKind, HotkeyEvent) {}, std::move(owned), wake);
    manager.start();
    const std::array<std::uint64_t, 2> flags{ModifierFlags::kLeftShift | ModifierFlags::kShift, 0};
    std::size_t i = 0;
    for (auto _ : state) {
        source.deliver(flags[i++ & 1]);
    }
}
BENCHMARK(BM_UnboundFlagsChange);

}  // namespace

BENCHMARK_MAIN();
