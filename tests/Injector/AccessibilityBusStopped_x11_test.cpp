// Dictations while the accessibility bus's daemon is stopped, with the real strategies on a
// private desktop: the keys still go out at once, every read gives up within its bound or
// answers at once, and the reads come back when the daemon resumes.
#include <gtest/gtest.h>

#include <csignal>
#include <future>

#include "InjectionDesktop.h"
#include "Injector/ChainOrchestrator.h"
#include "Injector/NoStrategyOverrides.h"
#include "Injector/SystemAXValueReader.h"
#include "Injector/SystemAccessibilityAuthorizer.h"
#include "Platform/PrivateBus.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The process of the daemon behind the session's accessibility bus.
std::optional<qint64> accessibilityDaemon() {
    const auto deadline = Clock::now() + 5s;
    const auto session = PrivateBus::openSession(deadline);
    if (!session) {
        return std::nullopt;
    }
    const auto address = session->call(
        BusMessage::methodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"), 5s);
    const auto where = address.ok() ? address.reply.string() : std::nullopt;
    const auto bus = where ? PrivateBus::open(*where, Clock::now() + 5s) : nullptr;
    if (!bus) {
        return std::nullopt;
    }
    BusMessage query = BusMessage::methodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                              "org.freedesktop.DBus", "GetConnectionUnixProcessID");
    query.add(QStringLiteral("org.freedesktop.DBus"));
    const auto pid = bus->call(query, 5s);
    const auto value = pid.ok() ? pid.reply.uint32() : std::nullopt;
    return value ? std::optional<qint64>(*value) : std::nullopt;
}

class StoppedProcess {
  public:
    explicit StoppedProcess(qint64 pid) : pid_(static_cast<pid_t>(pid)) { ::kill(pid_, SIGSTOP); }
    ~StoppedProcess() { ::kill(pid_, SIGCONT); }
    StoppedProcess(const StoppedProcess&) = delete;
    StoppedProcess& operator=(const StoppedProcess&) = delete;

  private:
    pid_t pid_;
};

InjectionOutcome inject(const QString& text) {
    auto orchestrator = std::make_shared<ChainOrchestrator>(
        ChainOrchestrator::defaultStrategies(), std::make_shared<NoStrategyOverrides>(),
        std::make_shared<SystemAXValueReader>(), std::make_shared<SystemAccessibilityAuthorizer>(),
        200'000'000, [](const InjectionReport&) {});
    auto result = std::async(std::launch::async,
                             [orchestrator, text] { return orchestrator->inject(text, {}); });
    test::waitUntil([&] { return result.wait_for(0s) == std::future_status::ready; },
                    std::chrono::seconds(60));
    return result.get();
}

// Two dictations into `target` while the daemon is stopped, then reads once it resumes.
void dictateWhileStopped(test::InjectionDesktop& desktop, test::AppTarget& target, qint64 daemon) {
    const SystemAXValueReader reader;
    target.clear();
    desktop.focus(target);
    {
        const StoppedProcess stopped(daemon);
        QString expected;
        for (const QString& words : {QStringLiteral("first words"), QStringLiteral(" then more")}) {
            expected += words;
            const auto started = Clock::now();
            const InjectionOutcome outcome = inject(words);
            EXPECT_LT(Clock::now() - started, 5s) << words.toStdString();
            EXPECT_FALSE(outcome.isFailed()) << outcome.error().debugDetail.toStdString();
            EXPECT_TRUE(target.waitForText(expected)) << target.text().toStdString();
        }
        // Calls one after another answer at once.
        const auto started = Clock::now();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(reader.focusedValue(), std::nullopt);
        }
        EXPECT_LT(Clock::now() - started, 2s);
    }
    EXPECT_TRUE(test::waitUntil(
        [&] { return reader.focusedValue() == QStringLiteral("first words then more"); }, 15s));
}

TEST(AccessibilityBusStoppedTest, DictationsLandAtOnceAndReadsComeBack) {
    QString why;
    auto desktop = test::InjectionDesktop::start(&why);
    if (!desktop) {
        GTEST_SKIP() << why.toStdString();
    }
    const QString mismatch = desktop->accessibilityLibraryMismatches();
    ASSERT_TRUE(mismatch.isEmpty()) << mismatch.toStdString();
    const auto daemon = accessibilityDaemon();
    ASSERT_TRUE(daemon);
    // The Qt target: once a listener has registered for events, the GTK target's own bridge
    // waits on the stopped bus and takes its keys only when the daemon resumes (they all
    // arrive then), a stall of that application that no dictation of ours can help.
    test::AppTarget* target = &desktop->qtTarget();
    SCOPED_TRACE(target->name().toStdString());
    // Stopped before this process's first read: connecting has a deadline.
    dictateWhileStopped(*desktop, *target, *daemon);
    // Stopped under a working connection.
    dictateWhileStopped(*desktop, *target, *daemon);
}

}  // namespace
}  // namespace halvoro
