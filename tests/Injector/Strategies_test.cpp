/*
 * Drives the three injection strategies against fakes. The keystroke injector posts through a
 * recording key poster, the clipboard paste strategy works on the in-memory clipboard from
 * InjectorFakes.h, and the set-value strategy writes through a recording writer. Each test builds
 * fresh fakes, calls inject() and, for the paste, settle(), then checks the recorded events, the
 * clipboard's step log and its restore decisions. The step log is the order of calls the paste
 * makes: write, watch, paste key, wait for the fetch, wait for quiet, then the restore decision.
 * Cancel and quit tokens are requested before the key or inside the key callback, which fixes
 * where in that order they take effect.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "Injector/AccessibilitySetValueStrategy.h"
#include "Injector/ClipboardPasteStrategy.h"
#include "Injector/KeystrokeInjector.h"
#include "InjectorFakes.h"

namespace halvoro {
namespace {

using test::FakeField;

// A key poster whose sources keep every posted event and per-burst count, and which can act as if
// the user holds a modifier from a chosen burst on.
class RecordingPoster final : public KeyEventPosting {
  public:
    class Recorder final : public Source {
      public:
        // The source keeps a reference to its poster, so the poster must outlive it; the harness's
        // shared_ptr keeps it alive.
        explicit Recorder(RecordingPoster& owner) : owner_(owner) {}
        // Counting destructions lets a test check that one typing opened and closed exactly one
        // source.
        ~Recorder() override { ++owner_.closed; }
        Burst post(std::span<const KeyEvent> burst) override {
            // The size is recorded before the held-modifier check, so a refused burst still shows
            // up in `bursts` but adds nothing to `events`.
            owner_.bursts.push_back(burst.size());
            // With burstsBeforeHeldModifier 1, the first call sees bursts.size() 1 and posts; the
            // second sees 2 > 1 and answers modifierHeld. With 0 even the first burst is refused.
            if (owner_.bursts.size() > owner_.burstsBeforeHeldModifier) {
                return Burst::modifierHeld;
            }
            owner_.events.insert(owner_.events.end(), burst.begin(), burst.end());
            return Burst::posted;
        }

      private:
        RecordingPoster& owner_;
    };

    std::unique_ptr<Source> openSource(std::span<const KeyEvent> all) override {
        // The whole event list is copied before the availability check, so `prepared` shows what
        // was asked for even when no source opens.
        prepared.assign(all.begin(), all.end());
        // An unavailable poster returns no source; the typing tests expect this to post nothing
        // and still give no refusal.
        if (!available) {
            return nullptr;
        }
        return std::make_unique<Recorder>(*this);
    }

    // Cleared to make openSource fail.
    bool available = true;
    // The user holds a modifier from this burst on, past the wait.
    std::size_t burstsBeforeHeldModifier = SIZE_MAX;
    std::vector<KeyEvent> prepared;  // what the last source was opened for
    // Only the events of bursts that were accepted, in the order they were posted.
    std::vector<KeyEvent> events;
    std::vector<std::size_t> bursts;  // events per burst
    int closed = 0;
};

// One keystroke injector wired to fresh fakes. Members are built in declaration order, so `field`,
// `authorizer` and `poster` exist before `injector` takes them. The reader refers to `field`, so
// the harness must not be copied or moved.
struct KeystrokeHarness {
    FakeField field;
    std::shared_ptr<test::FakeAuthorizer> authorizer = std::make_shared<test::FakeAuthorizer>(true);
    std::shared_ptr<RecordingPoster> poster = std::make_shared<RecordingPoster>();
    // The authorizer starts out trusting, so the accessibility check never blocks unless a case
    // changes `trust`.
    KeystrokeInjector injector{std::make_shared<test::FakeReader>(field), authorizer, 1'000'000, 0,
                               poster};
};

TEST(KeystrokeInjectorTest, TypesEveryCharacterAsADownUpPair) {
    // Four characters: one ASCII, one Latin, one CJK, and one emoji that UTF-16 stores as a
    // surrogate pair.
    const QString text = QString::fromUtf8("aé字😀");
    const std::vector<KeyEvent> expected{{U'a', true},  {U'a', false}, {U'é', true},
                                         {U'é', false}, {U'字', true}, {U'字', false},
                                         {U'😀', true},  {U'😀', false}};
    // Each code point gives a key-down then a key-up, so the four characters make eight events,
    // and the emoji is one character rather than two halves.
    EXPECT_EQ(KeystrokeInjector::makeEvents(text), expected)
        << "a surrogate pair is one character, never split";

    KeystrokeHarness h;
    // A successful typing returns no refusal; all eight events go out through one source, which is
    // then closed.
    EXPECT_EQ(h.injector.inject(text, {}), std::nullopt);
    EXPECT_EQ(h.poster->events, expected);
    EXPECT_EQ(h.poster->closed, 1);
}

TEST(KeystrokeInjectorTest, TypingFailuresPostNothingAndAreNoStrategyError) {
    // A high surrogate 0xD83D followed by 'x' is a broken pair, so the text has no valid code
    // point sequence.
    QString lone;
    lone.append(QChar(0xD83D));
    lone.append(u'x');
    // Bad UTF-16 yields no events at all, not the part before the fault.
    EXPECT_TRUE(KeystrokeInjector::makeEvents(lone).empty());

    KeystrokeHarness h;
    // The injector then types nothing and still reports no refusal, leaving the verdict to the
    // check of whether the text landed.
    EXPECT_EQ(h.injector.inject(lone, {}), std::nullopt);
    EXPECT_TRUE(h.poster->events.empty());

    // Without a source the result is the same: no events and no refusal.
    h.poster->available = false;
    EXPECT_EQ(h.injector.inject("abc", {}), std::nullopt);
    EXPECT_TRUE(h.poster->events.empty());
}

TEST(KeystrokeInjectorTest, TypesInBurstsOfAtMost64Events) {
    KeystrokeHarness h;
    // 100 characters make 200 events. Bursts of at most 64 give 64 + 64 + 64 = 192, and the last
    // burst holds the remaining 8.
    EXPECT_EQ(h.injector.inject(QString(100, u'x'), {}), std::nullopt);
    EXPECT_EQ(h.poster->bursts, (std::vector<std::size_t>{64, 64, 64, 8}));
    EXPECT_EQ(h.poster->prepared.size(), 200u) << "the source knows the whole text up front";
    EXPECT_EQ(h.poster->events.size(), 200u);
    EXPECT_EQ(h.poster->closed, 1);
}

TEST(KeystrokeInjectorTest, ControlCharactersAreRefusedSoNoKeyIsPressedForThem) {
    struct Case {
        const char* name;
        QString text;
        const char* detail;
    };
    // Each case names a control character and the exact debug detail expected. The detail gives
    // the code point as U+ and four hex digits, for C0, DEL and C1 characters alike.
    const std::vector<Case> cases{
        {"line break", "first line\nsecond line",
         "text holds control character U+000A; typing it would press a key"},
        {"carriage return", "a\rb",
         "text holds control character U+000D; typing it would press a key"},
        {"tab", "a\tb", "text holds control character U+0009; typing it would press a key"},
        {"backspace", "a\bb", "text holds control character U+0008; typing it would press a key"},
        {"escape", "a\x1b", "text holds control character U+001B; typing it would press a key"},
        {"delete", "a\x7f", "text holds control character U+007F; typing it would press a key"},
        {"C1 next line", QString::fromUtf8("a\u0085b"),
         "text holds control character U+0085; typing it would press a key"},
    };
    for (const Case& c : cases) {
        // A fresh harness per case, so each case's poster starts with no events.
        KeystrokeHarness h;
        const auto refusal = h.injector.inject(c.text, {});
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->debugDetail, c.detail) << c.name;
        // A refusal without partialInsertion means nothing was typed, so a later strategy may
        // still insert the whole text.
        EXPECT_FALSE(refusal->partialInsertion) << c.name << ": the chain must go on to paste";
        EXPECT_TRUE(h.poster->events.empty()) << c.name;
    }
    // Ordinary non-ASCII spaces are text, not control characters.
    KeystrokeHarness h;
    // A no-break space and a line separator are accepted and typed.
    EXPECT_EQ(h.injector.inject(QString::fromUtf8("a\u00a0b\u2028"), {}), std::nullopt);
}

TEST(KeystrokeInjectorTest, AModifierHeldPastTheWaitStopsTyping) {
    {
        // Held before anything went out: a clean refusal, so the chain can paste instead.
        KeystrokeHarness h;
        // A threshold of 0 refuses the first burst, so nothing has been typed when the refusal
        // comes back.
        h.poster->burstsBeforeHeldModifier = 0;
        const auto refusal = h.injector.inject("abc", {});
        ASSERT_TRUE(refusal);
        EXPECT_FALSE(refusal->partialInsertion);
        EXPECT_EQ(refusal->debugDetail, "a modifier key stayed held; typed 0 of 3 characters");
        EXPECT_TRUE(h.poster->events.empty());
    }
    {
        // Held after the first burst: the typed part is reported, and no other strategy may
        // insert the text again.
        KeystrokeHarness h;
        // A threshold of 1 lets the first burst of 64 events through: 32 characters of the 40. The
        // second burst is refused, which gives the "typed 32 of 40" detail and 64 recorded events.
        h.poster->burstsBeforeHeldModifier = 1;
        const auto refusal = h.injector.inject(QString(40, u'y'), {});
        ASSERT_TRUE(refusal);
        // partialInsertion marks text that is already in the field, so the chain must not retry
        // the text with another strategy.
        EXPECT_TRUE(refusal->partialInsertion);
        EXPECT_EQ(refusal->code, ZemError::Code::injectionFailed);
        EXPECT_EQ(refusal->userMessage, "Couldn't insert the text into the focused field.");
        EXPECT_EQ(refusal->debugDetail, "a modifier key stayed held; typed 32 of 40 characters");
        EXPECT_EQ(h.poster->events.size(), 64u);
    }
}

TEST(KeystrokeInjectorTest, CancellationDoesNotCutATextShort) {
    KeystrokeHarness h;
    std::stop_source stop;
    // The stop is requested before inject() starts.
    stop.request_stop();
    EXPECT_EQ(h.injector.inject("abc", {.cancel = stop.get_token()}), std::nullopt);
    // The typing still posts all six events and ends on a key-up, so no key is left down.
    EXPECT_EQ(h.poster->events.size(), 6u);
    EXPECT_FALSE(h.poster->events.back().keyDown);
}

// asInjector() wraps the strategy as a standalone injector. That injector checks accessibility,
// refuses on a cancel before posting, types, and compares the field's length before and after.
TEST(KeystrokeInjectorTest, StandaloneInjectorChecksAccessTypesAndVerifiesGrowth) {
    {
        KeystrokeHarness h;
        h.poster->available = true;
        // The fake "application" receives what was typed.
        struct Typing final : KeyEventPosting {
            FakeField& field;
            explicit Typing(FakeField& f) : field(f) {}
            struct S final : Source {
                FakeField& field;
                explicit S(FakeField& f) : field(f) {}
                Burst post(std::span<const KeyEvent> burst) override {
                    for (const KeyEvent& e : burst) {
                        if (e.keyDown) {
                            // field.value starts as an empty string, so the dereference is valid
                            // for this fake.
                            field.value = *field.value + QString::fromUcs4(&e.character, 1);
                        }
                    }
                    return Burst::posted;
                }
            };
            std::unique_ptr<Source> openSource(std::span<const KeyEvent>) override {
                return std::make_unique<S>(field);
            }
        };
        KeystrokeInjector injector(std::make_shared<test::FakeReader>(h.field), h.authorizer,
                                   1'000'000, 0, std::make_shared<Typing>(h.field));
        EXPECT_EQ(injector.asInjector().inject("hi", {}), InjectionOutcome::succeeded());
        EXPECT_EQ(h.field.value, "hi");
        // Empty text also counts as success. After the two calls the authorizer has recorded a
        // single check, made with prompting on.
        EXPECT_EQ(injector.asInjector().inject("", {}), InjectionOutcome::succeeded());
        EXPECT_EQ(h.authorizer->prompts, std::vector<bool>{true});
        // A text with a line break is refused during typing, so the outcome fails and the field
        // keeps "hi".
        const auto refused = injector.asInjector().inject("a\nb", {});
        ASSERT_TRUE(refused.isFailed());
        EXPECT_EQ(refused.error().code, ZemError::Code::injectionFailed);
        EXPECT_EQ(h.field.value, "hi");
    }
    {
        // A replaced length is ignored: a length-neutral replacement fails the growth check.
        KeystrokeHarness h;
        // The recording poster does not change the field, so after typing "xyz" over "abc" the
        // length is still 3.
        h.field.value = "abc";
        // The replaced length of 3 is not subtracted, so 3 before and 3 after counts as no growth.
        // The bundle shows as "?" because the fake field has no bundle ID.
        const auto outcome = h.injector.asInjector().injectReplacing("xyz", 3, {});
        ASSERT_TRUE(outcome.isFailed());
        EXPECT_EQ(outcome.error().debugDetail,
                  "kAXValueAttribute did not grow (before=3 chars, after=3 chars, bundle=?)");
    }
    {
        KeystrokeHarness h;
        // A denied check fails with accessibilityDenied before any key event goes out.
        h.authorizer->trust = AccessibilityAuthorizing::Trust::denied;
        const auto outcome = h.injector.asInjector().inject("abc", {});
        ASSERT_TRUE(outcome.isFailed());
        EXPECT_EQ(outcome.error().code, ZemError::Code::accessibilityDenied);
        EXPECT_TRUE(h.poster->events.empty());
    }
    {
        // A check that went unanswered refuses nothing.
        KeystrokeHarness h;
        // An unanswered check lets the typing go on: "c" still makes its two events, and the
        // outcome is not a denial.
        h.authorizer->trust = AccessibilityAuthorizing::Trust::unanswered;
        const auto outcome = h.injector.asInjector().inject("c", {});
        EXPECT_EQ(h.poster->events.size(), 2U);
        EXPECT_FALSE(outcome.isFailed() &&
                     outcome.error().code == ZemError::Code::accessibilityDenied);
    }
    {
        KeystrokeHarness h;
        std::stop_source stop;
        // A stop requested before the call. The wrapped injector refuses at its check before
        // posting, unlike the bare strategy above, which types on.
        stop.request_stop();
        EXPECT_EQ(h.injector.asInjector().inject("abc", {.cancel = stop.get_token()}),
                  InjectionOutcome::failed({ZemError::Code::injectionFailed,
                                            "Cancelled before text could be inserted.",
                                            "Task.isCancelled true at pre-post check"}));
        EXPECT_TRUE(h.poster->events.empty());
    }
}

using Fetch = PasteboardSnapshotting::Fetch;
using Restored = PasteboardSnapshotting::Restored;
using Writer = test::FakePasteboard::Writer;

TEST(ClipboardPasteStrategyTest, PastesThenPutsTheEarlierContentsBack) {
    // Each case gives the clipboard's contents before the paste and what impostor() should answer
    // between inject() and settle().
    struct Case {
        const char* name;
        std::vector<std::map<QString, ClipboardData>> before;
        std::optional<QString> impostor;
    };
    // The second case's PNG item holds a byte string with an explicit length, so the byte sequence
    // stays whole inside the item.
    const std::vector<Case> cases{
        {"empty clipboard stays empty", {}, std::nullopt},
        {"an item with several formats comes back whole",
         {{{"text/plain", "earlier"}, {"image/png", QByteArray("\x89PNG\r\n", 6)}}},
         QStringLiteral("earlier")},
        {"an image has no text to take for ours", {{{"image/png", "png"}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh clipboard per case, so the steps, decisions and restore counts start empty.
        auto pasteboard = std::make_shared<test::FakePasteboard>();
        pasteboard->items = c.before;
        QByteArray seenAtPaste;
        // The third argument is the paste key. It records what the clipboard holds at the moment
        // the key is sent, and returns true for a key that went out.
        ClipboardPasteStrategy strategy(pasteboard, 1'000'000, [&] {
            // at() throws if our UTF-8 text entry is missing, which would fail the case.
            seenAtPaste = pasteboard->items.at(0).at("text/plain;charset=utf-8");
            return true;
        });
        EXPECT_EQ(strategy.inject(QString::fromUtf8("dictated ✓"), {}), std::nullopt);
        // The clipboard held our exact text, encoded as UTF-8, when the key went out.
        EXPECT_EQ(seenAtPaste, QString::fromUtf8("dictated ✓").toUtf8());
        // Between inject() and settle(), impostor() answers with the displaced plain text, or with
        // none when the earlier item had no text.
        EXPECT_EQ(strategy.impostor(), c.impostor);
        // Nothing is restored before settle().
        EXPECT_EQ(pasteboard->restores, 0) << "held until the verdict";
        // A succeeded verdict leads straight from the fetch wait to the restore decision, with no
        // quiet wait.
        strategy.settle(InjectionOutcome::succeeded(), {});
        EXPECT_EQ(pasteboard->items, c.before);
        EXPECT_EQ(pasteboard->decisions, std::vector<Restored>{Restored::putBack});
        // The deadline of 1'000'000 ns shows as "wait 1 ms", because the fake divides the timeout
        // by 1'000'000.
        EXPECT_EQ(pasteboard->steps, (QStringList{"write", "watch", "wait 1 ms", "decide"}))
            << "our words seen: no wait for further reads";
        EXPECT_EQ(strategy.changedHands(), std::nullopt) << "the clipboard never left us";
        // Once settled, impostor() no longer reports the displaced text.
        EXPECT_EQ(strategy.impostor(), std::nullopt);
    }
}

// Whoever took the clipboard after our write decides whether the user's earlier content comes
// back: a clipboard manager's copy of our text makes way for it; anything the user copied
// (in the application pasted into, or elsewhere) stays. The chain hears who took it.
TEST(ClipboardPasteStrategyTest, ANewerCopyIsNeverOverwritten) {
    using Owner = ChangedHands::Owner;
    struct Case {
        const char* name;
        QByteArray copy;
        Writer by;
        Restored decision;
        QByteArray after;
        Owner owner;
    };
    // The fake's decision on settle: our write still last gives putBack. A write by the focused
    // application gives takenByFocused. Text that matches ours after trimming gives
    // putBackOverCopy, so " dictated " counts as our text. Anything else gives takenWithOther.
    const std::vector<Case> cases{
        {"the user copies elsewhere", "the user's newer copy", Writer::another,
         Restored::takenWithOther, "the user's newer copy", Owner::otherText},
        {"the user copies in the application", "dictated", Writer::focused,
         Restored::takenByFocused, "dictated", Owner::focused},
        {"a manager copies our text", " dictated ", Writer::another, Restored::putBackOverCopy,
         "earlier", Owner::ourText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pasteboard = std::make_shared<test::FakePasteboard>();
        pasteboard->items = {{{"text/plain", "earlier"}}};
        const auto changedAt = ChangedHands::Clock::now();
        ClipboardPasteStrategy strategy(pasteboard, 1'000'000, [&] {
            // The copy happens inside the paste key, so it lands after our write and before the
            // decision.
            pasteboard->copies(c.copy, c.by);
            // The handover report is what changedHands() is expected to pass on, together with the
            // owner derived from the decision.
            pasteboard->handoverReport = {changedAt, true, std::nullopt, QString(c.copy)};
            return true;
        });
        EXPECT_EQ(strategy.inject("dictated", {}), std::nullopt);
        // An undetectable verdict still settles, and the decision comes from whoever wrote last.
        strategy.settle(InjectionOutcome::undetectable(std::nullopt), {});
        EXPECT_EQ(pasteboard->decisions, std::vector<Restored>{c.decision});
        // Only the copy of our own text is replaced by "earlier"; the user's copies stay.
        EXPECT_EQ(pasteboard->items.at(0).begin()->second, c.after);
        ASSERT_TRUE(strategy.changedHands());
        EXPECT_EQ(strategy.changedHands(),
                  (ChangedHands{c.owner, QString(c.copy), changedAt, true, std::nullopt}));
    }
}

TEST(ClipboardPasteStrategyTest, RefusesBeforeTouchingAClipboardItCannotGiveBack) {
    // Each case names the clipboard step that fails, the detail the refusal must carry, and how
    // often the paste key was called.
    struct Case {
        const char* name;
        bool unreadable;
        bool refusesWrites;
        std::optional<QString> noPasteKey;
        bool keySent;
        std::optional<QString> detail;
        int pastes;
    };
    const std::vector<Case> cases{
        {"snapshot incomplete", true, false, std::nullopt, true,
         QStringLiteral("the clipboard could not be saved whole"), 0},
        {"the clipboard did not take our text", false, true, std::nullopt, true,
         QStringLiteral("the clipboard did not take the text"), 0},
        {"terminal without a clipboard paste key", false, false, QStringLiteral("xterm has no key"),
         true, QStringLiteral("xterm has no key"), 0},
        {"paste key could not be sent", false, false, std::nullopt, false,
         QStringLiteral("the paste shortcut could not be sent"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pasteboard = std::make_shared<test::FakePasteboard>();
        // A 1000-byte image stands in for a user clipboard; every case expects it untouched
        // afterwards.
        pasteboard->items = {{{"image/png", QByteArray(1000, 'p')}}};
        pasteboard->unreadable = c.unreadable;
        pasteboard->refusesWrites = c.refusesWrites;
        int pastes = 0;
        // A deadline of 60'000'000'000 ns, that is 60 s.
        ClipboardPasteStrategy strategy(
            pasteboard, 60'000'000'000ULL,
            [&] {
                ++pastes;
                return c.keySent;
            },
            [&] { return c.noPasteKey; });
        const auto refusal = strategy.inject("dictated", {});
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->debugDetail, c.detail);
        EXPECT_FALSE(refusal->partialInsertion);
        // Only the failed-key case reaches the key, so only it counts one paste.
        EXPECT_EQ(pastes, c.pastes);
        EXPECT_EQ(pasteboard->items.at(0).at("image/png"), QByteArray(1000, 'p'))
            << "the user's clipboard is what it was";
    }
}

// The earlier contents come back only once the application has read the pasted text: at
// once when the field shows it, else once the application stopped asking for it. A paste
// key nobody answered and nobody took the clipboard from did not paste, so the chain may try
// another strategy; a fetch by anyone, or a clipboard that changed hands, may have pasted.
TEST(ClipboardPasteStrategyTest, PutsTheClipboardBackOnlyAfterTheApplicationReadItAll) {
    struct Case {
        // Each case sets the fetch that the fake's wait reports, the refusal expected from
        // inject(), and the steps settle() adds.
        const char* name;
        Fetch fetch;
        std::optional<QString> refusal;
        QStringList settling;  // the steps of settle()
    };
    const QStringList decide{"decide"};
    // Only a fetch by the focused application adds the quiet wait of 1000 ms, capped at 3000 ms. A
    // fetch by another client or a change of hands goes straight to the decision. No fetch at all
    // makes inject() refuse.
    const std::vector<Case> cases{
        {"fetched by the focused application",
         Fetch::byApplication,
         std::nullopt,
         {"quiet 1000 ms, at most 3000 ms", "decide"}},
        {"fetched by another client only", Fetch::byAnother, std::nullopt, decide},
        {"the clipboard changed hands", Fetch::handsChanged, std::nullopt, decide},
        {"never fetched",
         Fetch::none,
         QStringLiteral("the application did not fetch the pasted text within 5000 ms"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pasteboard = std::make_shared<test::FakePasteboard>();
        pasteboard->items = {{{"text/plain", "earlier"}}};
        pasteboard->fetch = c.fetch;
        // The step log shows kFetchDeadlineNs as "wait 5000 ms".
        ClipboardPasteStrategy strategy(pasteboard, ClipboardPasteStrategy::kFetchDeadlineNs, [&] {
            pasteboard->steps << "key";
            return true;
        });
        const auto refusal = strategy.inject("dictated", {});
        EXPECT_EQ(refusal ? std::optional<QString>(refusal->debugDetail) : std::nullopt, c.refusal);
        EXPECT_FALSE(refusal && refusal->partialInsertion);
        ASSERT_EQ(pasteboard->waitedFor.size(), 1u);
        // The watched write is 1, the change count after our single write to a clipboard that
        // starts at 0.
        EXPECT_EQ(pasteboard->waitedFor[0].write, 1) << "the fetch of our own write";
        QStringList expected{"write", "watch", "key", "wait 5000 ms"};
        if (refusal) {
            // A refused paste decides the restore inside inject(), so no settle() is needed.
            expected << "decide";
        } else {
            // The landing check could not tell; the hold after a change of hands is cut
            // short by the stop.
            std::stop_source stop;
            // A stop requested before settle() cuts short any hold after a change of hands, so
            // this loop does not wait for it.
            stop.request_stop();
            strategy.settle(InjectionOutcome::undetectable(std::nullopt), stop.get_token());
            expected << c.settling;
        }
        EXPECT_EQ(pasteboard->steps, expected);
        // Every path ends with the user's "earlier" back on the clipboard.
        EXPECT_EQ(pasteboard->items.at(0).at("text/plain"), "earlier");
    }
}

// A clipboard manager took our text over: its copy stays a short while, for an application
// still reading it, then makes way for the user's content.
TEST(ClipboardPasteStrategyTest, AManagersCopyStaysAMomentThenTheUsersClipboardComesBack) {
    auto pasteboard = std::make_shared<test::FakePasteboard>();
    pasteboard->items = {{{"text/plain", "earlier"}}};
    pasteboard->fetch = Fetch::handsChanged;
    ClipboardPasteStrategy strategy(pasteboard, ClipboardPasteStrategy::kFetchDeadlineNs, [&] {
        // Our text is copied by another client inside the key, which makes the decision
        // putBackOverCopy.
        pasteboard->copies("dictated");
        return true;
    });
    ASSERT_EQ(strategy.inject("dictated", {}), std::nullopt);
    const auto began = std::chrono::steady_clock::now();
    // An empty stop token cannot end the hold early, so settle() lasts at least
    // kHandsChangedHoldNs.
    strategy.settle(InjectionOutcome::undetectable(std::nullopt), {});
    EXPECT_GE(std::chrono::steady_clock::now() - began,
              std::chrono::nanoseconds(ClipboardPasteStrategy::kHandsChangedHoldNs));
    EXPECT_EQ(pasteboard->decisions, std::vector<Restored>{Restored::putBackOverCopy});
    EXPECT_EQ(pasteboard->items.at(0).at("text/plain"), "earlier");
}

// A clipboard manager copying our write before the paste key is waited for, so that the
// key goes out once it took the clipboard over and the application reads its copy only. A
// cancel during that wait sends no key; the clipboard comes back either way.
TEST(ClipboardPasteStrategyTest, TheKeyWaitsForAManagerCopyingTheWriteAndTheCancelEndsTheWait) {
    struct Case {
        // Each case says whether the cancel is requested before inject(), and gives the expected
        // refusal, the full step log and the restore decision.
        const char* name;
        bool cancel;
        std::optional<QString> refusal;
        QStringList steps;
        Restored restored;
    };
    const std::vector<Case> cases{
        {"the manager takes it over",
         false,
         std::nullopt,
         {"write", "watch", "copier", "key", "wait 5000 ms", "decide"},
         Restored::putBackOverCopy},
        {"cancelled while waiting for it",
         true,
         QStringLiteral("cancelled before the paste shortcut"),
         {"write", "watch", "copier", "decide"},
         Restored::putBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pasteboard = std::make_shared<test::FakePasteboard>();
        pasteboard->items = {{{"text/plain", "earlier"}}};
        pasteboard->fetch = Fetch::handsChanged;
        // The fake's copier wait replaces the clipboard with "dictated" as another writer and
        // bumps the count, unless its stop was already requested.
        pasteboard->copierTakesOver = true;
        pasteboard->copierText = "dictated";
        std::stop_source cancel;
        if (c.cancel) {
            cancel.request_stop();
        }
        ClipboardPasteStrategy strategy(pasteboard, ClipboardPasteStrategy::kFetchDeadlineNs, [&] {
            pasteboard->steps << "key";
            return true;
        });
        // The leading space in " dictated" disappears when trimmed, so the copier's "dictated"
        // still counts as our text.
        const auto refusal = strategy.inject(" dictated", {cancel.get_token(), {}});
        EXPECT_EQ(refusal ? std::optional<QString>(refusal->debugDetail) : std::nullopt, c.refusal);
        if (!refusal) {
            strategy.settle(InjectionOutcome::succeeded(), {});
        }
        EXPECT_EQ(pasteboard->steps, c.steps);
        // stop_possible() shows that the copier wait got a real token, here the cancel, and not a
        // default one.
        EXPECT_TRUE(pasteboard->copierStop.stop_possible()) << "the wait takes the cancel";
        // With the cancel, the copier never wrote, so our write is still last and the decision is
        // a plain putBack.
        EXPECT_EQ(pasteboard->decisions, std::vector<Restored>{c.restored});
        EXPECT_EQ(pasteboard->items.at(0).at("text/plain"), "earlier");
    }
}

// A cancel (a new dictation, the user's) before the paste key sends none. After it, the paste
// is under way: the wait for the fetch and the hold go on as without the cancel. The quit ends
// both at once; the key is out, so the paste counts as made, and the clipboard comes back.
TEST(ClipboardPasteStrategyTest, ACancelSendsNoKeyOnlyTheQuitCutsThePasteShort) {
    struct Case {
        // Each case places the cancel and the quit, sets the fetch the wait reports, and gives the
        // expected refusal and full step log.
        const char* name;
        bool cancelFirst;  // before the key; else the stops come with it
        bool quit;
        Fetch fetch;
        std::optional<QString> refusal;
        QStringList steps;
    };
    const QString noFetch =
        QStringLiteral("the application did not fetch the pasted text within 5000 ms");
    const std::vector<Case> cases{
        {"cancelled before the key",
         true,
         false,
         Fetch::byApplication,
         QStringLiteral("cancelled before the paste shortcut"),
         {"write", "watch", "decide"}},
        {"cancelled after the key, fetched",
         false,
         false,
         Fetch::byApplication,
         std::nullopt,
         {"write", "watch", "key", "wait 5000 ms", "quiet 1000 ms, at most 3000 ms", "decide"}},
        {"cancelled after the key, never fetched",
         false,
         false,
         Fetch::none,
         noFetch,
         {"write", "watch", "key", "wait 5000 ms", "decide"}},
        {"quit after the key, nothing fetched yet",
         false,
         true,
         Fetch::none,
         std::nullopt,
         {"write", "watch", "key", "wait 5000 ms", "decide"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pasteboard = std::make_shared<test::FakePasteboard>();
        pasteboard->items = {{{"text/plain", "earlier"}}};
        pasteboard->fetch = c.fetch;
        std::stop_source cancel, quit;
        if (c.cancelFirst) {
            cancel.request_stop();
        }
        ClipboardPasteStrategy strategy(pasteboard, ClipboardPasteStrategy::kFetchDeadlineNs, [&] {
            pasteboard->steps << "key";
            // Only the quit case also requests the quit here, after the key has gone out.
            if (c.quit) {
                quit.request_stop();
            }
            // Every case requests the cancel inside the key callback, so in the cases without
            // cancelFirst it arrives together with the key.
            cancel.request_stop();
            return true;
        });
        const auto refusal = strategy.inject("dictated", {cancel.get_token(), quit.get_token()});
        // With Fetch::none and no quit, the fetch deadline ends the wait and inject() refuses.
        // With the quit, the same missing fetch gives no refusal, because the key is out.
        EXPECT_EQ(refusal ? std::optional<QString>(refusal->debugDetail) : std::nullopt, c.refusal);
        if (!refusal) {
            // The chain's verdict on a cancelled call: not verified.
            const auto began = std::chrono::steady_clock::now();
            strategy.settle(InjectionOutcome::undetectable(std::nullopt), quit.get_token());
            if (c.quit) {
                EXPECT_LT(std::chrono::steady_clock::now() - began,
                          std::chrono::nanoseconds(ClipboardPasteStrategy::kHandsChangedHoldNs))
                    << "no hold after the quit";
            }
        }
        EXPECT_EQ(pasteboard->steps, c.steps);
        // A stop token is only checked when the fake's wait received one; the case cancelled
        // before the key never reached the waits.
        if (pasteboard->fetchStop.stop_possible()) {
            EXPECT_EQ(pasteboard->fetchStop.stop_requested(), c.quit);
        }
        if (pasteboard->quietStop.stop_possible()) {
            EXPECT_EQ(pasteboard->quietStop.stop_requested(), c.quit);
        }
        // No other writer ever touched the clipboard, so every case restores with putBack.
        EXPECT_EQ(pasteboard->decisions, std::vector<Restored>{Restored::putBack});
        EXPECT_EQ(pasteboard->items.at(0).at("text/plain"), "earlier");
    }
}

// A second paste waits for the first one's settle: it would otherwise save our text as the
// user's clipboard.
TEST(ClipboardPasteStrategyTest, OnePasteAtATimeFromInjectToSettle) {
    auto pasteboard = std::make_shared<test::FakePasteboard>();
    pasteboard->items = {{{"text/plain", "earlier"}}};
    // Two strategies share one clipboard.
    ClipboardPasteStrategy first(pasteboard, 1'000'000, [] { return true; });
    ClipboardPasteStrategy second(pasteboard, 1'000'000, [] { return true; });
    ASSERT_EQ(first.inject("one", {}), std::nullopt);
    std::atomic<bool> secondDone{false};
    // The second paste runs on another thread because its inject() blocks until the first paste
    // settles.
    std::thread other([&] {
        EXPECT_EQ(second.inject("two", {}), std::nullopt);
        secondDone = true;
        second.settle(InjectionOutcome::succeeded(), {});
    });
    // A 100 ms sleep gives the second paste time to get ahead if nothing held it back.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(secondDone) << "the second paste waits";
    first.settle(InjectionOutcome::succeeded(), {});
    other.join();
    EXPECT_EQ(pasteboard->items.at(0).at("text/plain"), "earlier");
    // Two restores. The second snapshot was taken after the first restore, so it saved "earlier"
    // and not "one".
    EXPECT_EQ(pasteboard->restores, 2);
}

// A writer that records each text it is given and answers with the error set in `answer`, or with
// none.
class FakeWriter final : public AXValueWriting {
  public:
    std::optional<ZemError> setSelectedText(const QString& text) const override {
        written.push_back(text);
        return answer;
    }
    std::optional<ZemError> answer;
    mutable QStringList written;
};

TEST(AccessibilitySetValueStrategyTest, PassesTheWritersAnswerOn) {
    auto writer = std::make_shared<FakeWriter>();
    AccessibilitySetValueStrategy strategy(writer);
    EXPECT_EQ(strategy.kind(), InjectionStrategyKind::accessibilitySetValue);
    EXPECT_EQ(strategy.inject("one", {}), std::nullopt);
    writer->answer = ZemError{ZemError::Code::accessibilitySetValueRefused, "m", "d"};
    const auto refusal = strategy.inject("two", {});
    ASSERT_TRUE(refusal);
    // The refusal carries the writer's own error unchanged, and its partialInsertion is false.
    EXPECT_EQ(static_cast<const ZemError&>(*refusal), *writer->answer);
    EXPECT_FALSE(refusal->partialInsertion);
    // Both texts reach the writer in order, including the refused one.
    EXPECT_EQ(writer->written, (QStringList{"one", "two"}));
}

}  // namespace
}  // namespace halvoro
