// The accessibility reader against our target applications on a private desktop: dictations
// while the accessibility bus's daemon is stopped (the keys still go out at once, every read
// gives up within its bound or answers at once, and the reads come back when the daemon
// resumes), and the length read the landing check can use instead of the whole text.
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

class AccessibilityReaderTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        QString why;
        desktop_ = test::InjectionDesktop::start(&why);
        skipReason_ = why.toStdString();
    }
    static void TearDownTestSuite() { desktop_.reset(); }

    void SetUp() override {
        if (!desktop_) {
            GTEST_SKIP() << skipReason_;
        }
        const QString mismatch = desktop_->accessibilityLibraryMismatches();
        ASSERT_TRUE(mismatch.isEmpty()) << mismatch.toStdString();
    }

    static inline std::unique_ptr<test::InjectionDesktop> desktop_;
    static inline std::string skipReason_;
};

// First in this program: the daemon is stopped before its first read.
TEST_F(AccessibilityReaderTest, DictationsLandAtOnceAndReadsComeBack) {
    const auto daemon = accessibilityDaemon();
    ASSERT_TRUE(daemon);
    // The Qt target: once a listener has registered for events, the GTK target's own bridge
    // waits on the stopped bus and takes its keys only when the daemon resumes (they all
    // arrive then), a stall of that application that no dictation of ours can help.
    test::AppTarget& target = desktop_->qtTarget();
    // Stopped before this process's first read: connecting has a deadline.
    dictateWhileStopped(*desktop_, target, *daemon);
    // Stopped under a working connection.
    dictateWhileStopped(*desktop_, target, *daemon);
}

// The length, the caret and a span of the text as the application counts characters: GTK in
// code points, Qt in UTF-16 units; either way it grows with what lands, the caret follows it,
// and the characters before the caret are the words that landed.
TEST_F(AccessibilityReaderTest, TheLengthReadFollowsWhatLands) {
    const SystemAXValueReader reader;
    std::vector<std::pair<test::AppTarget*, bool>> targets{{&desktop_->qtTarget(), true}};
    if (desktop_->gtkTarget()) {
        targets.emplace_back(desktop_->gtkTarget(), false);
    }
    const auto keystrokes = ChainOrchestrator::defaultStrategies().front();
    for (const auto& [target, utf16] : targets) {
        SCOPED_TRACE(target->name().toStdString());
        target->clear();
        desktop_->focus(*target);
        QString text;
        for (const QString& words : {QString::fromUtf8("teh 😀 draft"), QStringLiteral(" end")}) {
            text += words;
            ASSERT_FALSE(keystrokes->inject(words, {}));
            ASSERT_TRUE(target->waitForText(text)) << target->text().toStdString();
            const auto expected = utf16 ? text.size() : text.toUcs4().size();
            ASSERT_TRUE(test::waitUntil(
                [&] {
                    const auto length = reader.focusedLength();
                    return length && length->characters == expected;
                },
                5s));
            const auto length = reader.focusedLength();
            ASSERT_TRUE(length);
            EXPECT_EQ(length->caret, expected);
            EXPECT_EQ(length->selectionLength(), 0);
            EXPECT_TRUE(length->object.startsWith(':')) << length->object.toStdString();
            // The words just before the caret, from the same object, in the same unit: as
            // many as the words have UTF-16 units, which in GTK reaches further back.
            const std::int64_t start =
                std::max<std::int64_t>(0, length->caret - static_cast<std::int64_t>(words.size()));
            const auto span = reader.focusedText(start, length->caret);
            ASSERT_TRUE(span);
            EXPECT_EQ(span->object, length->object);
            const auto units = length->caret - start;
            const QList<uint> points = text.toUcs4();
            EXPECT_EQ(span->text,
                      utf16 ? text.right(units)
                            : QString::fromUcs4(reinterpret_cast<const char32_t*>(
                                                    points.constData() + points.size() - units),
                                                units))
                << span->text.toStdString();
        }
        // The emoji alone: one unit in GTK, two in Qt.
        const auto emoji = reader.focusedText(4, utf16 ? 6 : 5);
        ASSERT_TRUE(emoji);
        EXPECT_EQ(emoji->text, QString::fromUtf8("😀"));
        // The selection in the same units, and the object read: the same field twice.
        const auto before = reader.focusedLength();
        ASSERT_TRUE(target->ask("selectall", "selected"));
        ASSERT_TRUE(test::waitUntil(
            [&] {
                const auto length = reader.focusedLength();
                return length && length->selectionLength() > 0;
            },
            5s));
        const auto selected = reader.focusedLength();
        ASSERT_TRUE(selected && before);
        const auto expected = utf16 ? text.size() : text.toUcs4().size();
        EXPECT_EQ(selected->selectionStart, 0);
        EXPECT_EQ(selected->selectionEnd, expected);
        EXPECT_EQ(selected->object, before->object);
    }
}

}  // namespace
}  // namespace halvoro
