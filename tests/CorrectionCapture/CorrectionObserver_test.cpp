/*
 * Tests CorrectionObserver: the static extract compares the typed text with field reads taken
 * before and after and yields a CorrectionEvent or nothing, and observe makes those reads through
 * an AXValueReading and honors a stop token. FakeReader scripts the reads: each call returns its
 * deque's front and pops it only while more than one entry remains, so the last value repeats. A
 * mutex guards the deques and an atomic counts field reads, because the cancellation test runs
 * observe while another thread stops it.
 */
#include <gtest/gtest.h>

#include <QString>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "CorrectionCapture/CorrectionObserver.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Answers reads from a script: each focusedValue() takes the next field value.
class FakeReader : public AXValueReading {
  public:
    // Counts every field read, including those that return the repeated last value, so tests can
    // tell how many reads observe made.
    std::optional<QString> focusedValue() const override {
        std::lock_guard lock(mutex);
        ++reads;
        auto v = values.front();
        if (values.size() > 1) {
            values.pop_front();
        }
        return v;
    }
    std::optional<QString> frontmostBundleID() const override {
        std::lock_guard lock(mutex);
        auto v = apps.front();
        if (apps.size() > 1) {
            apps.pop_front();
        }
        return v;
    }
    std::optional<QString> selectedText() const override { return std::nullopt; }

    mutable std::mutex mutex;
    mutable std::deque<std::optional<QString>> values;
    // One default entry means every app read returns the same bundle ID, so observe sees no app
    // change unless a test scripts more.
    mutable std::deque<std::optional<QString>> apps{QString("org.example.mail")};
    mutable std::atomic<int> reads{0};
};

}  // namespace

// Worked rows: typed "send it to jon" follows "Notes: " in the before read, and after keeps that
// prefix, so the event holds the edited span "send it to John"; a changed prefix ("Later: ") gives
// none. Twenty typed chars grown to 61 is a delta of 41, over 40, so no event, while 60 passes. A
// full deletion yields an empty correction, and in the last row a decomposed é still matches, with
// the correction returned in the typed, composed form.
TEST(CorrectionObserver, ExtractFindsTheEditedTypedText) {
    const QString twenty(20, 'a');
    const struct {
        QString injected;
        std::optional<QString> before;
        std::optional<QString> after;
        bool appChanged;
        std::optional<QString> corrected;  // none: no event
    } cases[] = {
        {"Dear jon, see you", "Dear jon, see you", "Dear Jon, see you", false, "Dear Jon, see you"},
        {"send it to jon", "Notes: send it to jon", "Notes: send it to John", false,
         "send it to John"},
        {"send it to jon", "Notes: send it to jon", "Later: send it to John", false, std::nullopt},
        {"hello world", "hello world", "hello world, bye", false, "hello world, bye"},
        {"hi", "hi and hi", "ho and hi", false, "ho"},  // the first occurrence decides
        {QString(30, 'x'), QString(30, 'x'), "", false, ""},
        {twenty, twenty, QString(61, 'b'), false, std::nullopt},  // delta 41
        {twenty, twenty, QString(60, 'b'), false, QString(60, 'b')},
        {"same", "same", "same", false, std::nullopt},
        {"typed", "typed", "typed!", true, std::nullopt},
        {"typed", std::nullopt, "typed!", false, std::nullopt},
        {"typed", "typed", std::nullopt, false, std::nullopt},
        {"typed", "other", "other!", false, std::nullopt},
        // Field reads canonically equivalent to what we typed.
        {u8("caf\u00e9 noir"), u8("cafe\u0301 noir"), u8("cafe\u0301 au lait"), false,
         u8("caf\u00e9 au lait")},
    };
    for (const auto& c : cases) {
        const auto event = CorrectionObserver::extract(c.injected, c.before, c.after, c.appChanged);
        if (c.corrected) {
            ASSERT_TRUE(event) << c.injected.toStdString();
            EXPECT_EQ(event->original, c.injected);
            EXPECT_EQ(event->correctedText, *c.corrected) << c.injected.toStdString();
        } else {
            EXPECT_FALSE(event) << c.injected.toStdString();
        }
    }
}

// The rows fit a limit of the larger of 40 and half the typed length, rounded down: 81 gives 40,
// 82 gives 41, 200 gives 100. Each row checks the longest accepted after text and one char more.
TEST(CorrectionObserver, ExtractDeltaLimitGrowsWithLongTexts) {
    const struct {
        int typed;
        int allowed;
    } cases[] = {{79, 40}, {80, 40}, {81, 40}, {82, 41}, {200, 100}};
    for (const auto& c : cases) {
        const QString typed(c.typed, 'a');
        EXPECT_TRUE(
            CorrectionObserver::extract(typed, typed, QString(c.typed + c.allowed, 'b'), false))
            << c.typed;
        EXPECT_FALSE(
            CorrectionObserver::extract(typed, typed, QString(c.typed + c.allowed + 1, 'b'), false))
            << c.typed;
    }
}

// 7500 chars of "word ", each word changed in place; the lengths stay equal, so the delta limit is
// not what rejects it, yet extract returns nothing.
TEST(CorrectionObserver, ExtractSkipsEditsTooLargeToCompare) {
    QString typed;
    for (int i = 0; i < 1500; ++i) {
        typed += "word ";
    }
    QString edited = typed;
    edited.replace("word", "wort");
    EXPECT_FALSE(CorrectionObserver::extract(typed, typed, edited, false));
}

TEST(CorrectionObserver, ObserveReadsTwiceAroundTheWaits) {
    auto reader = std::make_shared<FakeReader>();
    reader->values = {QString("hello jon"), QString("hello John")};
    const CorrectionObserver observer(reader, 5, 1'000'000);
    // Exactly one field read happens on each side of the waits, and the second scripted value is
    // the corrected field.
    const auto event = observer.observe("hello jon", {});
    ASSERT_TRUE(event);
    EXPECT_EQ(event->correctedText, "hello John");
    EXPECT_EQ(reader->reads, 2);

    reader->reads = 0;
    EXPECT_FALSE(observer.observe("", {}));
    EXPECT_EQ(reader->reads, 0);

    reader->values = {QString("a b"), QString("a c")};
    // The second app read comes back empty, and observe then returns no event even though the
    // field values alone would give one.
    reader->apps = {QString("org.example.mail"), std::optional<QString>()};
    EXPECT_FALSE(CorrectionObserver(reader, 0, 0).observe("a b", {}));
}

TEST(CorrectionObserver, CancellationDuringTheWaitsEndsBeforeTheSecondRead) {
    auto reader = std::make_shared<FakeReader>();
    reader->values = {QString("hello jon"), QString("hello John")};
    const CorrectionObserver observer(reader, 5, 600'000'000);
    std::stop_source newSession;
    // Declared after newSession, so this jthread joins on destruction while the stop_source it
    // references still exists.
    std::jthread canceller([&] {
        std::this_thread::sleep_for(50ms);
        newSession.request_stop();
    });
    const auto started = std::chrono::steady_clock::now();
    // Finishing under 2 s with a single read shows observe stopped during the wait instead of
    // going on to its second read.
    EXPECT_FALSE(observer.observe("hello jon", newSession.get_token()));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_EQ(reader->reads, 1);
}

TEST(CorrectionObserver, ExtractOnAMegabyteFieldFindsTheEditAndEndsWhenCancelled) {
    // A document of near-misses around the typed text, which sits in the middle of it.
    const QString typed = "send it to jon";
    // Near-misses ("jo", "jön") repeat past 500,000 chars on each side, so the one exact
    // occurrence of typed lies in the middle of a field of about a million chars.
    QString half;
    while (half.size() < 500'000) {
        half += u8("send it to jo, send it to j\u00f6n. ");
    }
    const QString before = half + typed + half;
    const QString after = half + "send it to John" + half;

    EXPECT_EQ(CorrectionObserver::extract(typed, before, after, false),
              (CorrectionEvent{typed, "send it to John"}));

    std::stop_source source;
    std::atomic<bool> started = false;
    // Starts out holding an event, so an empty result afterwards proves extract itself returned
    // nothing.
    std::optional<CorrectionEvent> result{CorrectionEvent{}};
    std::jthread capture([&] {
        started = true;
        result = CorrectionObserver::extract(typed, before, after, false, source.get_token());
    });
    while (!started) {
        std::this_thread::yield();
    }
    source.request_stop();
    capture.join();
    EXPECT_FALSE(result.has_value());
}
