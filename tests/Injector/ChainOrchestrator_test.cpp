/*
 * Exercises ChainOrchestrator, which picks a chain of strategy kinds for the front application
 * from built-in tables or overrides, checks accessibility trust, and runs strategies in order
 * until one acts, then judges the landing from field lengths, caret, selection and the characters
 * before the caret. Harness wires fake strategies, a fake reader over one FakeField and a fake
 * authorizer into an orchestrator, and collects each InjectionReport it emits. Fake effects change
 * the field and queue the reads it answers next, so a case can script what the chain sees. Later
 * tests drive the pure checks (verifyLanding, verifyGrowth, LandedWords::compare,
 * verifyReplacementWords) and the default length read directly from row tables. Cancellation
 * arrives through std::stop_source tokens, some stopped from another thread, and clipboard cases
 * use the real ClipboardPasteStrategy over a fake pasteboard.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <mutex>
#include <thread>

#include "Injector/AfterChangedHands.h"
#include "Injector/ChainOrchestrator.h"
#include "Injector/ClipboardPasteStrategy.h"
#include "Injector/InjectionStrategyKind.h"
#include "Injector/LandedWords.h"
#include "Injector/LandingVerification.h"
#include "Injector/NoStrategyOverrides.h"
#include "InjectorFakes.h"

namespace halvoro {
namespace {

using Kind = InjectionStrategyKind;
using test::FakeField;
using test::FakeStrategy;

// The settle interval every Harness::make passes to the orchestrator unless a test asks for its
// own; tests that need a long wait pass a much larger value and cancel during it.
constexpr std::uint64_t kSettleNs = 1'000'000;

// Ignores the bundle it is asked about and answers every lookup with the one chain it was built
// with. A test can force any exact order of kinds this way, including an empty chain, one that
// starts with fail, or one that names a kind with no registered strategy.
class TableOverrides final : public StrategyOverrides {
  public:
    explicit TableOverrides(std::optional<std::vector<Kind>> chain) : chain_(std::move(chain)) {}
    std::optional<std::vector<Kind>> chain(const std::optional<QString>&) const override {
        return chain_;
    }

  private:
    // Handed back unchanged on each call to chain().
    std::optional<std::vector<Kind>> chain_;
};

// An orchestrator over fakes, with the report slot the coordinator keeps.
struct Harness {
    // The one field every fake strategy and the reader are constructed on. Tests set its value,
    // caret, selection, object and queued reads before a call and check its read counters and
    // final value after.
    FakeField field;
    // Starts out trusting; tests switch its trust to denied or unanswered and inspect the prompts
    // it recorded.
    std::shared_ptr<test::FakeAuthorizer> authorizer = std::make_shared<test::FakeAuthorizer>(true);
    // Registration order is the order of the strategies vector make() passes on; tests reach
    // strategies by index here, and when two share a kind the first one registered runs.
    std::vector<std::shared_ptr<FakeStrategy>> fakes;
    // With no overrides the built-in chain tables decide the order; tests replace this pointer
    // before calling make().
    std::shared_ptr<const StrategyOverrides> overrides = std::make_shared<NoStrategyOverrides>();

    // Guards slot and reports, which the report callback writes and loggedStrategy reads.
    std::mutex slotMutex;
    // Holds the strategy of the latest report; it stays empty when the orchestrator reports
    // nothing, which loggedStrategy turns into "fail".
    std::optional<Kind> slot;
    std::vector<InjectionReport> reports;

    // Each fake lives in its own shared_ptr, so the returned reference stays valid when later
    // add() calls grow the vector; tests keep it to read calls and settled after inject.
    FakeStrategy& add(Kind kind, FakeStrategy::Effect effect) {
        fakes.push_back(std::make_shared<FakeStrategy>(kind, field, std::move(effect)));
        return *fakes.back();
    }

    // Copies the fake list and the overrides pointer into the orchestrator when called, so every
    // add() and any change to overrides must come before make(). The callback captures this
    // Harness, which therefore has to outlive the orchestrator it returns.
    std::unique_ptr<ChainOrchestrator> make(std::uint64_t settleNs = kSettleNs) {
        // Converts the fakes' shared_ptrs to the base InjectionStrategy pointers the constructor
        // takes, keeping their order.
        std::vector<std::shared_ptr<InjectionStrategy>> strategies(fakes.begin(), fakes.end());
        return std::make_unique<ChainOrchestrator>(
            strategies, overrides, std::make_shared<test::FakeReader>(field), authorizer, settleNs,
            [this](const InjectionReport& report) {
                // The lock is held while both slot and reports change, so loggedStrategy never
                // sees one updated without the other.
                std::lock_guard lock(slotMutex);
                slot = report.strategy;
                reports.push_back(report);
            });
    }

    // What the coordinator stores in the dictation log for one call.
    QString loggedStrategy() {
        std::lock_guard lock(slotMutex);
        // A call that ended without any report (refused by every strategy, cancelled, or empty)
        // logs as the raw name of Kind::fail.
        return toRaw(slot.value_or(Kind::fail));
    }
};

// Every kind survives toRaw then parse; the two negative rows show that parsing is case-sensitive
// ("Keystroke") and does not trim a trailing space.
TEST(InjectionStrategyKindTest, ParsesOnlyExactRawValues) {
    for (const Kind kind :
         {Kind::keystroke, Kind::clipboardPaste, Kind::accessibilitySetValue, Kind::fail}) {
        EXPECT_EQ(parseInjectionStrategyKind(toRaw(kind)), kind);
    }
    EXPECT_EQ(toRaw(Kind::clipboardPaste), "clipboardPaste");
    EXPECT_EQ(parseInjectionStrategyKind(u"Keystroke"), std::nullopt);
    EXPECT_EQ(parseInjectionStrategyKind(u"keystroke "), std::nullopt);
}

// Every chain row, walked by strategies that refuse: the attempted order is visible in the
// all-failed detail.
TEST(ChainOrchestratorTest, PicksTheChainForTheFrontApplication) {
    // bundle is what the reader reports as the front application, nullopt for none; detail is the
    // exact debugDetail expected once every attempted strategy refused.
    struct Case {
        std::optional<QString> bundle;
        QString detail;
    };
    // Rows cover no bundle and an unknown one (default keystroke then paste), paste-first ids,
    // paste-only ids, and terminal ids that get the default chain. The lowercase variant of a
    // mixed-case paste-only id falls back to the default, so the lookup is exact-case. Each detail
    // lists the attempted kinds joined by arrows, leaves out the final fail, and prints bundle=?
    // when none was read.
    const std::vector<Case> cases{
        {std::nullopt, "all strategies failed [keystroke→clipboardPaste] bundle=?"},
        {"org.example.Editor",
         "all strategies failed [keystroke→clipboardPaste] bundle=org.example.Editor"},
        {"com.apple.Notes",
         "all strategies failed [clipboardPaste→keystroke] bundle=com.apple.Notes"},
        {"com.google.Chrome",
         "all strategies failed [clipboardPaste→keystroke] bundle=com.google.Chrome"},
        {"google-chrome", "all strategies failed [clipboardPaste→keystroke] bundle=google-chrome"},
        {"chromium", "all strategies failed [clipboardPaste→keystroke] bundle=chromium"},
        {"com.apple.Terminal", "all strategies failed [clipboardPaste] bundle=com.apple.Terminal"},
        {"org.gnome.Terminal", "all strategies failed [clipboardPaste] bundle=org.gnome.Terminal"},
        // Terminals whose default keys paste no clipboard are typed into.
        {"xterm", "all strategies failed [keystroke→clipboardPaste] bundle=xterm"},
        {"debian-xterm", "all strategies failed [keystroke→clipboardPaste] bundle=debian-xterm"},
        {"URxvt", "all strategies failed [keystroke→clipboardPaste] bundle=URxvt"},
        {"com.apple.terminal",
         "all strategies failed [keystroke→clipboardPaste] bundle=com.apple.terminal"},
    };
    // A fresh Harness per row, so the call counts, reports and logged strategy of one row never
    // leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundle.value_or("<none>").toStdString());
        Harness h;
        h.field.bundleID = c.bundle;
        // Keystroke and paste both refuse, so the chain runs through every kind it names and the
        // detail shows the full order it tried.
        h.add(Kind::keystroke, FakeStrategy::refuses());
        h.add(Kind::clipboardPaste, FakeStrategy::refuses());
        // Set-value is registered with an effect that would succeed; its zero call count is what
        // proves no built-in chain reaches it.
        h.add(Kind::accessibilitySetValue, FakeStrategy::appends());
        const InjectionOutcome outcome = h.make()->inject("hello", {});
        EXPECT_EQ(h.fakes[2]->calls, 0) << "no built-in chain names set-value";
        ASSERT_TRUE(outcome.isFailed());
        EXPECT_EQ(outcome.error().code, ZemError::Code::injectionFailed);
        EXPECT_EQ(outcome.error().userMessage, "Couldn't insert the text into the focused field.");
        EXPECT_EQ(outcome.error().debugDetail, c.detail);
        EXPECT_EQ(h.loggedStrategy(), "fail");
        // Refusals leave no report: a report is sent only once a strategy acted.
        EXPECT_TRUE(h.reports.empty());
    }
}

// Every bundle id in the paste-trust table must map to a chain of clipboardPaste followed by fail,
// so a trusted terminal paste is never followed by keystrokes; the default chain is keystroke,
// then paste, then fail.
TEST(ChainOrchestratorTest, TerminalAndPasteTrustTablesAgree) {
    for (const QString& id : pasteTrustedBundleIDs()) {
        const auto chain = ChainOrchestrator::builtInChains().value(id);
        EXPECT_EQ(chain, (std::vector<Kind>{Kind::clipboardPaste, Kind::fail})) << id.toStdString();
    }
    EXPECT_EQ(ChainOrchestrator::defaultChain(),
              (std::vector<Kind>{Kind::keystroke, Kind::clipboardPaste, Kind::fail}));
}

// An override replaces the built-in chain even for a bundle whose built-in chain is paste-only,
// including when the override is empty or begins with fail.
TEST(ChainOrchestratorTest, OverridesWinOverTheBuiltInTables) {
    struct Case {
        std::optional<std::vector<Kind>> chain;
        InjectionOutcome expected;
        int setValueCalls;
    };
    // The detail shows an empty attempted list "[]": the empty chain tries nothing, and fail as
    // the first kind stops the chain before anything runs.
    const ZemError emptyChain{ZemError::Code::injectionFailed,
                              "Couldn't insert the text into the focused field.",
                              "all strategies failed [] bundle=com.apple.Terminal"};
    // First row: set-value then fail, so set-value runs once and succeeds. Second row: no kinds at
    // all. Third row: fail comes first, so the set-value after it is never called.
    const std::vector<Case> cases{
        {std::vector<Kind>{Kind::accessibilitySetValue, Kind::fail}, InjectionOutcome::succeeded(),
         1},
        {std::vector<Kind>{}, InjectionOutcome::failed(emptyChain), 0},
        {std::vector<Kind>{Kind::fail, Kind::accessibilitySetValue},
         InjectionOutcome::failed(emptyChain), 0},
    };
    for (const Case& c : cases) {
        Harness h;
        // A bundle whose built-in chain is paste-only, so a paste call here would mean the
        // built-in table won over the override.
        h.field.bundleID = "com.apple.Terminal";
        h.overrides = std::make_shared<TableOverrides>(c.chain);
        h.add(Kind::clipboardPaste, FakeStrategy::appends());
        auto& setValue = h.add(Kind::accessibilitySetValue, FakeStrategy::appends());
        EXPECT_EQ(h.make()->inject("hi", {}), c.expected);
        EXPECT_EQ(setValue.calls, c.setValueCalls);
        // None of the override chains names clipboardPaste, so the registered paste strategy must
        // stay untouched in every row.
        EXPECT_EQ(h.fakes[0]->calls, 0);
    }
}

// Empty text returns success before the trust check, before any read of the field and before any
// strategy, and without a report.
TEST(ChainOrchestratorTest, EmptyTextDoesNothingAtAll) {
    Harness h;
    auto& keystroke = h.add(Kind::keystroke, FakeStrategy::appends());
    EXPECT_EQ(h.make()->inject("", {}), InjectionOutcome::succeeded());
    EXPECT_TRUE(h.authorizer->prompts.empty());
    // The sum of value, length and bundle reads plus strategy calls being zero shows that nothing
    // at all was touched.
    EXPECT_EQ(h.field.valueReads + h.field.lengthReads + h.field.bundleReads + keystroke.calls, 0);
    EXPECT_EQ(h.loggedStrategy(), "fail");
}

// Denied trust fails both inject and injectReplacing with accessibilityDenied and asks the
// authorizer again on each call; no strategy runs and the field is never read.
TEST(ChainOrchestratorTest, UntrustedProcessAsksForAccessOnEveryCall) {
    Harness h;
    h.authorizer->trust = AccessibilityAuthorizing::Trust::denied;
    auto& keystroke = h.add(Kind::keystroke, FakeStrategy::appends());
    auto orchestrator = h.make();
    const ZemError denied{ZemError::Code::accessibilityDenied,
                          "Turn on assistive technologies in your desktop's accessibility "
                          "settings, then try again.",
                          "AXIsProcessTrustedWithOptions returned false"};
    EXPECT_EQ(orchestrator->inject("a", {}), InjectionOutcome::failed(denied));
    EXPECT_EQ(orchestrator->injectReplacing("a", 1, {}), InjectionOutcome::failed(denied));
    // One prompt is recorded per call, each with the flag true; the orchestrator keeps no memory
    // of an earlier denial.
    EXPECT_EQ(h.authorizer->prompts, (std::vector<bool>{true, true}));
    EXPECT_EQ(keystroke.calls, 0);
    EXPECT_EQ(h.field.valueReads + h.field.lengthReads, 0);
}

// A check the system did not answer refuses nothing: the chain types and verifies as when
// trusted, and asks once per call.
TEST(ChainOrchestratorTest, AnUnansweredAccessCheckStillTypes) {
    Harness h;
    h.authorizer->trust = AccessibilityAuthorizing::Trust::unanswered;
    // The first call starts from a readable "ab", so appending "c" gives "abc", which the length
    // check sees grow.
    h.field.value = "ab";
    auto& keystroke = h.add(Kind::keystroke, FakeStrategy::appends());
    auto& paste = h.add(Kind::clipboardPaste, FakeStrategy::appends());
    auto orchestrator = h.make();
    EXPECT_EQ(orchestrator->inject("c", {}), InjectionOutcome::succeeded());
    EXPECT_EQ(h.field.value, "abc");
    EXPECT_EQ(h.loggedStrategy(), "keystroke");
    // The second call finds the field unreadable; with no bundle set, the undetectable outcome
    // carries nullopt. Only keystroke runs in both calls: neither outcome sends the chain on to
    // paste.
    h.field.value = std::nullopt;
    EXPECT_EQ(orchestrator->inject("d", {}), InjectionOutcome::undetectable(std::nullopt));
    EXPECT_EQ(h.authorizer->prompts, (std::vector<bool>{true, true}));
    EXPECT_EQ(keystroke.calls, 2);
    EXPECT_EQ(paste.calls, 0);
}

// A strategy that acted but left the field unreadable ends the chain as undetectable rather than
// letting a second strategy try.
TEST(ChainOrchestratorTest, UnreadableFieldStopsTheChainAsUndetectable) {
    Harness h;
    h.field.bundleID = "org.example.Editor";
    // The effect clears the field's value and returns no error, so the strategy counts as having
    // acted and the read after it finds nothing.
    auto& keystroke = h.add(Kind::keystroke, [](FakeField& f, const QString&) {
        f.value.reset();
        return std::optional<ZemError>();
    });
    auto& paste = h.add(Kind::clipboardPaste, FakeStrategy::appends());
    EXPECT_EQ(h.make()->inject("x", {}), InjectionOutcome::undetectable("org.example.Editor"));
    EXPECT_EQ(keystroke.calls, 1);
    EXPECT_EQ(paste.calls, 0) << "a second strategy could insert the text twice";
    // An undetectable outcome still reports: one report naming the bundle and keystroke, since the
    // strategy did act.
    EXPECT_EQ(h.reports, (std::vector<InjectionReport>{{"org.example.Editor", Kind::keystroke}}));
    EXPECT_EQ(h.loggedStrategy(), "keystroke");
}

// The chain moves on only when the field with the caret plainly did not take the text:
// a stale read is read again, and a read of anything but that field ends the chain. In
// every case the text ends up in the field exactly once. The check reads lengths and the
// few characters before the caret, so a 10 MB document costs no more than a short field:
// its whole text is never read.
TEST(ChainOrchestratorTest, NeverInsertsTheTextTwice) {
    // A single object replacement character, which the reads treat as a document of one embedded
    // object rather than a text field.
    const QString document = QString(QChar(0xFFFC));  // a page around its text area
    using Reads = std::vector<std::optional<QString>>;
    // beforeReads and readsAfterKeys are queued answers the fake field gives in place of its real
    // value, so a case can show stale, unreadable or foreign reads while the field itself holds
    // something else.
    struct Case {
        const char* name;
        Reads beforeReads;     // answered instead of the field before any strategy
        bool keysLand;         // whether the keystrokes reach the field
        Reads readsAfterKeys;  // answered instead of the field after the keystrokes
        InjectionOutcome expected;
        int pasteCalls;
        // The length reads the case expects. Each row makes one read before the strategy: a stale
        // read then a grown one costs 1 + 1 + 1 = 3, and three stale reads then growth cost 1 + 3
        // + 1 = 5.
        int lengthReads;
    };
    const QString bundle = "org.example.Browser";
    // The same rows run on "abc" and on a base of ten mebi characters; equal read counts and no
    // value reads show that the cost does not depend on the field's size.
    for (const QString& base : {QString("abc"), QString(10 * 1024 * 1024, QChar('w'))}) {
        SCOPED_TRACE(base.size());
        // Every row ends after keystroke with paste never called; the rows differ only in whether
        // the chain sees growth (success) or gives up as undetectable.
        const std::vector<Case> cases{
            {"stale first read, grown on the second",
             {},
             true,
             {base},
             InjectionOutcome::succeeded(),
             0,
             3},
            {"stale for three reads, then grown",
             {},
             true,
             {base, base, base},
             InjectionOutcome::succeeded(),
             0,
             5},
            // Keys sent through the X server reach the focused window: an application that
            // shows nothing of them is slow or unreadable, and a paste would come on top.
            {"unchanged on every read",
             {},
             false,
             {},
             InjectionOutcome::undetectable(bundle),
             0,
             2 + ChainOrchestrator::kConfirmReads},
            {"stale first read, unreadable second",
             {},
             true,
             {base, std::nullopt},
             InjectionOutcome::undetectable(bundle),
             0,
             3},
            {"focus on a document of one embedded object throughout",
             {document},
             true,
             {document},
             InjectionOutcome::undetectable(bundle),
             0,
             2},
            {"the document read after the keys",
             {},
             true,
             {document},
             InjectionOutcome::undetectable(bundle),
             0,
             2},
            {"the document read before the keys",
             {document},
             true,
             {},
             InjectionOutcome::undetectable(bundle),
             0,
             2},
            {"a stale read, then the document",
             {},
             true,
             {base, document + document},
             InjectionOutcome::undetectable(bundle),
             0,
             3},
        };
        // Each row builds a fresh Harness whose field starts at base, with beforeReads queued to
        // answer first.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Harness h;
            h.field.value = base;
            h.field.bundleID = bundle;
            h.field.pendingReads.assign(c.beforeReads.begin(), c.beforeReads.end());
            // The keystroke effect appends the text only when keysLand is set, then queues
            // readsAfterKeys, which answer the orchestrator's next reads before the real value
            // does.
            auto& keystroke = h.add(Kind::keystroke, [&](FakeField& f, const QString& t) {
                if (c.keysLand) {
                    f.value = *f.value + t;
                }
                f.pendingReads.assign(c.readsAfterKeys.begin(), c.readsAfterKeys.end());
                return std::optional<ZemError>();
            });
            auto& paste = h.add(Kind::clipboardPaste, FakeStrategy::appends());
            auto& setValue = h.add(Kind::accessibilitySetValue, FakeStrategy::appends());
            EXPECT_EQ(h.make()->inject("hello", {}), c.expected);
            // The field holds base plus the text when the keys landed and base otherwise, never
            // the text twice, whatever the verdict.
            EXPECT_EQ(h.field.value, c.keysLand ? base + "hello" : base)
                << "the text is in the field once at most";
            // Keystroke runs once and neither paste nor set-value runs in any row, so no read
            // pattern lets a second strategy insert the text again.
            EXPECT_EQ(keystroke.calls, 1);
            EXPECT_EQ(paste.calls, c.pasteCalls);
            EXPECT_EQ(setValue.calls, 0);
            // The "unchanged on every read" row expects 2 + kConfirmReads: the read before, the
            // read after the keys, then kConfirmReads confirmations before giving up.
            EXPECT_EQ(h.field.lengthReads, c.lengthReads);
            EXPECT_EQ(h.field.valueReads, 0) << "no whole text is read to see it grow";
            EXPECT_EQ(h.loggedStrategy(), "keystroke");
        }
    }
}

// The override names keystroke first, but no keystroke strategy is registered, so that kind is
// skipped; set-value refuses and paste then inserts the text.
TEST(ChainOrchestratorTest, RefusalsAndMissingStrategiesMoveOnToTheNext) {
    Harness h;  // default chain; no keystroke strategy registered
    h.overrides = std::make_shared<TableOverrides>(
        std::vector<Kind>{Kind::keystroke, Kind::accessibilitySetValue, Kind::clipboardPaste});
    auto& setValue = h.add(Kind::accessibilitySetValue, FakeStrategy::refuses());
    auto& paste = h.add(Kind::clipboardPaste, FakeStrategy::appends());
    EXPECT_EQ(h.make()->inject("hey", {}), InjectionOutcome::succeeded());
    EXPECT_EQ(setValue.calls, 1);
    EXPECT_EQ(paste.calls, 1);
    // The single report names paste and carries nullopt as bundle, since no bundle was read.
    EXPECT_EQ(h.reports, (std::vector<InjectionReport>{{std::nullopt, Kind::clipboardPaste}}));

    // Here the chain runs out without a trailing fail: the skipped keystroke and refusing
    // set-value leave a failed outcome, and the detail lists only the kind actually tried.
    Harness all;
    all.overrides = std::make_shared<TableOverrides>(
        std::vector<Kind>{Kind::keystroke, Kind::accessibilitySetValue});
    all.add(Kind::accessibilitySetValue, FakeStrategy::refuses());
    const auto outcome = all.make()->inject("hey", {});
    ASSERT_TRUE(outcome.isFailed());
    EXPECT_EQ(outcome.error().debugDetail, "all strategies failed [accessibilitySetValue] bundle=?")
        << "a skipped kind is not attempted, a refusal's error stays in the log";
}

// A refusal with the partialInsertion flag ends the chain as a failure whatever its error code;
// any other refusal, even one carrying injectionFailed, moves on to the next strategy.
TEST(ChainOrchestratorTest, OnlyAPartialInsertionEndsTheChainWhateverTheCode) {
    const ZemError failedCode{ZemError::Code::injectionFailed, "no", "field is read-only"};
    struct Case {
        const char* name;
        StrategyRefusal refusal;
        bool endsChain;
    };
    // The two partial rows use partialInsertion() and the StrategyRefusal constructor with its
    // flag set to true over an unexpected code; both must end the chain the same way.
    const Case cases[] = {
        {"refusal with the chain's own code", StrategyRefusal(failedCode), false},
        {"refusal with another code", strategyRefusal("busy"), false},
        {"partial insertion", partialInsertion("typed 3 of 5 characters"), true},
        {"partial insertion with another code",
         StrategyRefusal(ZemError{ZemError::Code::unexpected, "no", "typed 3 of 5 characters"},
                         true),
         true},
    };
    for (const Case& c : cases) {
        Harness h;
        h.field.bundleID = "org.example.Chat";
        // When the refusal is partial the effect leaves "hel" in the field, the part a paste would
        // repeat.
        auto& keystroke = h.add(Kind::keystroke, [&](FakeField& f, const QString&) {
            if (c.refusal.partialInsertion) {
                f.value = "hel";
            }
            return std::optional<StrategyRefusal>(c.refusal);
        });
        auto& paste = h.add(Kind::clipboardPaste, FakeStrategy::appends());
        const auto outcome = h.make()->inject("hello", {});
        EXPECT_EQ(keystroke.calls, 1) << c.name;
        if (c.endsChain) {
            ASSERT_TRUE(outcome.isFailed()) << c.name << ": part of the text is no success";
            // The failed outcome carries the partial refusal's own detail, not the "all strategies
            // failed" summary.
            EXPECT_EQ(outcome.error().debugDetail, "typed 3 of 5 characters") << c.name;
            EXPECT_EQ(paste.calls, 0) << c.name << ": a paste would insert the typed part twice";
            EXPECT_EQ(h.field.value, "hel") << c.name;
            // A partial insertion sends no report, so the logged strategy is fail.
            EXPECT_TRUE(h.reports.empty()) << c.name;
            EXPECT_EQ(h.loggedStrategy(), "fail") << c.name;
        } else {
            EXPECT_EQ(outcome, InjectionOutcome::succeeded()) << c.name;
            EXPECT_EQ(paste.calls, 1) << c.name << ": a refusal goes on to the next strategy";
            EXPECT_EQ(h.field.value, "hello") << c.name;
            EXPECT_EQ(h.loggedStrategy(), "clipboardPaste") << c.name;
        }
    }
}

// The paste refuses after the field changed to "abcx"; the keystroke's landing is still judged
// against the "abc" read before the first strategy, and the call succeeds with keystroke logged.
TEST(ChainOrchestratorTest, EveryAttemptIsMeasuredAgainstTheFirstBaseline) {
    Harness h;
    h.field.value = "abc";
    // The user types while the paste waits for a fetch that never comes.
    h.add(Kind::clipboardPaste, [](FakeField& f, const QString&) {
        f.value = "abcx";
        return std::optional<StrategyRefusal>(strategyRefusal("never fetched"));
    });
    auto& keystroke = h.add(Kind::keystroke, FakeStrategy::types());
    h.overrides = std::make_shared<TableOverrides>(
        std::vector<Kind>{Kind::clipboardPaste, Kind::keystroke, Kind::fail});
    EXPECT_EQ(h.make()->inject("d", {}), InjectionOutcome::succeeded());
    EXPECT_EQ(keystroke.calls, 1);
    EXPECT_EQ(h.loggedStrategy(), "keystroke");
}

// What the chain makes of the field after a strategy acted, when the read before found a
// selection (a dictation over it replaces it), another object, or a field that shrank. No
// case goes on to a second strategy: only a refusal, or a paste nobody fetched, does that.
TEST(ChainOrchestratorTest, AStrategyThatActedIsNeverFollowedByAnother) {
    const QString bundle = "org.example.Editor";
    struct Case {
        const char* name;
        QString before;
        std::int64_t selectionStart, selectionEnd;
        QString text;
        FakeStrategy::Effect keys;
        InjectionOutcome expected;
        QString after;
    };
    // Simulates the keys landing in a new window: the field read after has another object path,
    // holds only the text, and has no caret or selection.
    const auto otherField = [](FakeField& f, const QString& t) {
        f.object = ":1.7:/org/a11y/atspi/accessible/9";  // a new window's field took the keys
        f.value = t;
        f.caret.reset();
        f.selectionStart = f.selectionEnd = -1;
        return std::optional<StrategyRefusal>();
    };
    const auto nothingShows = FakeStrategy::doesNothing();
    // Selection rows use start and end offsets: replacing the selected "teh" (4 to 7) by "the
    // fixed" grows the field from 12 to 18 characters, and replacing 16 selected characters by
    // "short" shrinks it from 23 to 12; both must still count as landed.
    const std::vector<Case> cases{
        {"selection shorter than the text", "fix teh word", 4, 7, "the fixed",
         FakeStrategy::types(), InjectionOutcome::succeeded(), "fix the fixed word"},
        {"selection longer than the text", "a very long phrase here", 2, 18, "short",
         FakeStrategy::types(), InjectionOutcome::succeeded(), "a short here"},
        {"selection as long as the text", "one six two", 4, 7, "ten", FakeStrategy::types(),
         InjectionOutcome::succeeded(), "one ten two"},
        {"the whole text selected", "replace me", 0, 10, "new", FakeStrategy::types(),
         InjectionOutcome::succeeded(), "new"},
        {"selection, outside the Basic Plane", "go x now", 3, 4, QString::fromUtf8("🚀 up"),
         FakeStrategy::types(), InjectionOutcome::succeeded(), QString::fromUtf8("go 🚀 up now")},
        {"selection, nothing shows", "fix teh word", 4, 7, "the", nothingShows,
         InjectionOutcome::undetectable(bundle), "fix teh word"},
        {"selection, keys inserted without replacing", "fix teh word", 4, 7, "the",
         FakeStrategy::appends(), InjectionOutcome::undetectable(bundle), "fix teh wordthe"},
        {"no selection, nothing shows", "abc", -1, -1, "d", nothingShows,
         InjectionOutcome::undetectable(bundle), "abc"},
        {"another object read after", "thirty-three characters of a field", -1, -1, "hello",
         otherField, InjectionOutcome::undetectable(bundle), "hello"},
        {"the field shrank", "abc", -1, -1, "d",
         [](FakeField& f, const QString&) {
             f.value = "ab";
             return std::optional<StrategyRefusal>();
         },
         InjectionOutcome::undetectable(bundle), "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.field.bundleID = bundle;
        h.field.value = c.before;
        h.field.object = ":1.5:/org/a11y/atspi/accessible/3";
        h.field.selectionStart = c.selectionStart;
        h.field.selectionEnd = c.selectionEnd;
        // A caret is set at the selection's end only when there is a selection; without one the
        // caret stays unset.
        if (c.selectionEnd >= 0) {
            h.field.caret = c.selectionEnd;
        }
        auto& keystroke = h.add(Kind::keystroke, c.keys);
        auto& paste = h.add(Kind::clipboardPaste, FakeStrategy::types());
        EXPECT_EQ(h.make()->inject(c.text, {}), c.expected);
        EXPECT_EQ(h.field.value, c.after);
        EXPECT_EQ(keystroke.calls, 1);
        EXPECT_EQ(paste.calls, 0);
        // Even with a selection the chain reads only lengths, caret, selection and a short span,
        // never the whole value.
        EXPECT_EQ(h.field.valueReads, 0) << "lengths, caret, selection and a span only";
        EXPECT_EQ(h.loggedStrategy(), "keystroke");
    }
}

// An application that takes a long text's keys slowly (a browser's address bar) shows the
// replacement part-way for longer than the confirmations last: it is read as long as it
// keeps changing, and seen to land; one that stops changing is given up on as before.
TEST(ChainOrchestratorTest, AFieldStillFillingIsReadAsLongAsItChanges) {
    const QString address = "file:///tmp/page.html";
    const QString text = "quiet weather and more, said slowly";
    for (const bool stalls : {false, true}) {
        SCOPED_TRACE(stalls ? "stalls half-way" : "keeps filling");
        Harness h;
        h.field.value = address;
        h.field.selectionStart = 0;
        h.field.selectionEnd = address.size();
        h.add(Kind::keystroke, [&](FakeField& f, const QString& t) {
            FakeStrategy::types()(f, t);
            // Filling rows grow by 3 characters a read (3, 6, 9, ...); stalling rows show 2, 4, 6,
            // then 6 on every later read, so only the filling field keeps changing past the
            // confirmations.
            const int steps = ChainOrchestrator::kConfirmReads + 4;
            for (int i = 1; i <= steps; ++i) {
                f.pendingReads.push_back(t.left(stalls ? std::min(i, 3) * 2 : i * 3));
            }
            return std::optional<StrategyRefusal>();
        });
        auto& paste = h.add(Kind::clipboardPaste, FakeStrategy::types());
        // No bundle is set here, so the stalled outcome is undetectable with nullopt.
        EXPECT_EQ(h.make()->inject(text, {}), stalls ? InjectionOutcome::undetectable(std::nullopt)
                                                     : InjectionOutcome::succeeded());
        EXPECT_EQ(paste.calls, 0);
        // The field holds the full text in both rows; the queued prefixes only hide it from the
        // reads, and paste is never called.
        EXPECT_EQ(h.field.value, text);
    }
}

// A paste is judged by the fetch of the clipboard: fetched, it acted (and a field that shows
// nothing of it is undetectable); never fetched, it did not happen and the next strategy
// types the text. The user's clipboard is back in every case.
TEST(ChainOrchestratorTest, APasteCountsAsMadeOnceItsContentWasFetched) {
    using Fetch = PasteboardSnapshotting::Fetch;
    // fetch decides whether the fake pasteboard reports the application fetching the written
    // content; shows decides whether the field displays it.
    struct Case {
        const char* name;
        Fetch fetch;
        bool shows;  // whether the field shows the pasted text
        InjectionOutcome expected;
        int keystrokes;
        QString logged;
    };
    // Fetched rows count the paste as acted: success when the text shows, undetectable when it
    // does not, with no keystroke either way. The unfetched row lets keystroke type the text and
    // log it.
    const std::vector<Case> cases{
        {"fetched and shown", Fetch::byApplication, true, InjectionOutcome::succeeded(), 0,
         "clipboardPaste"},
        {"fetched, nothing shows yet", Fetch::byApplication, false,
         InjectionOutcome::undetectable("org.example.Notes"), 0, "clipboardPaste"},
        {"never fetched", Fetch::none, false, InjectionOutcome::succeeded(), 1, "keystroke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.field.bundleID = "org.example.Notes";
        h.field.value = "note: ";
        h.overrides = std::make_shared<TableOverrides>(
            std::vector<Kind>{Kind::clipboardPaste, Kind::keystroke, Kind::fail});
        auto pasteboard = std::make_shared<test::FakePasteboard>();
        // The user's clipboard holds one item under text/plain; the test checks it is back after
        // every row.
        pasteboard->items = {{{"text/plain", "the user's copy"}}};
        pasteboard->fetch = c.fetch;
        // The callback stands for the paste key. When shows is set it appends the clipboard item
        // stored under "text/plain;charset=utf-8", the type the paste strategy writes the dictated
        // text under, and it always reports the key as sent.
        auto paste = std::make_shared<ClipboardPasteStrategy>(pasteboard, 1'000'000, [&] {
            if (c.shows) {
                h.field.value =
                    *h.field.value +
                    QString::fromUtf8(pasteboard->items.at(0).at("text/plain;charset=utf-8"));
            }
            return true;
        });
        auto& keystroke = h.add(Kind::keystroke, FakeStrategy::types());
        // Built by hand so the real paste strategy sits beside the fake keystroke; the override,
        // not this order, makes paste go first.
        std::vector<std::shared_ptr<InjectionStrategy>> strategies{paste, h.fakes[0]};
        // A separate orchestrator whose callback records only the slot, so h.reports stays
        // untouched here.
        ChainOrchestrator orchestrator(strategies, h.overrides,
                                       std::make_shared<test::FakeReader>(h.field), h.authorizer,
                                       kSettleNs, [&](const InjectionReport& report) {
                                           std::lock_guard lock(h.slotMutex);
                                           h.slot = report.strategy;
                                       });
        EXPECT_EQ(orchestrator.inject("dictated", {}), c.expected);
        EXPECT_EQ(keystroke.calls, c.keystrokes);
        // The field gains "dictated" once, either from the paste or from the keystroke, and stays
        // "note: " when the paste was fetched but showed nothing.
        EXPECT_EQ(h.field.value, c.shows || c.keystrokes ? "note: dictated" : "note: ");
        EXPECT_EQ(pasteboard->items.at(0).at("text/plain"), "the user's copy");
        EXPECT_EQ(h.loggedStrategy(), c.logged);
    }
}

// Every landing is checked by its own words: the characters before the caret (or at the
// replaced range) are compared with the dictated text, allowing what applications do to typed
// text. Whatever the verdict, the strategy that acted is the only one, and it hears the
// verdict once.
TEST(ChainOrchestratorTest, ALandingIsCheckedByItsOwnWords) {
    const QString bundle = "org.example.Editor";
    const QString oldClipboard = "the user's earlier copy";
    const auto impostorPasted = InjectionOutcome::failed(
        {ZemError::Code::injectionFailed, "Your earlier clipboard was pasted instead of the text.",
         "the clipboard's earlier content was pasted (bundle=org.example.Editor)"});
    const QString page(1024 * 1024, QChar('p'));
    // What the field shows after the action: its final value and, before that, the reads a
    // slow application gives (with their carets, where they run ahead).
    struct Shows {
        QString typed;  // typed at the caret, or over the selection
        std::vector<std::optional<QString>> reads = {};
        std::vector<std::optional<std::int64_t>> carets = {};
    };
    // codePoints makes the fake count lengths in code points; spanUnreadable makes the span before
    // the caret unreadable so only lengths decide.
    struct Case {
        const char* name;
        QString before;
        QString text;
        Shows shows;
        InjectionOutcome expected;
        Kind kind = Kind::keystroke;
        std::int64_t selectionStart = -1, selectionEnd = -1;
        bool codePoints = false;
        bool spanUnreadable = false;
    };
    const auto undetectable = InjectionOutcome::undetectable(bundle);
    const QString text = "hello world";
    // Each row runs one acting strategy and checks the verdict from the words it left. An inline
    // completion that briefly shows extra words, a variation selector, CRLF, paragraph separators,
    // no-break spaces and a trimmed leading space all count as the text; a single first character
    // or other text is undetectable, and the earlier clipboard fails as an impostor.
    const std::vector<Case> cases{
        {"the words", "note: ", text, {text}, InjectionOutcome::succeeded()},
        {"part of them, then all",
         "note: ",
         text,
         {text, {"note: hel", "note: hello w"}},
         InjectionOutcome::succeeded()},
        {"only the first character", "note: ", text, {"h"}, undetectable},
        {"the user's clipboard pasted",
         "note: ",
         text,
         {oldClipboard},
         impostorPasted,
         Kind::clipboardPaste},
        {"other text", "note: ", text, {"something else"}, undetectable},
        {"other words first (an inline completion), then the text",
         "note: ",
         text,
         {text, {"note: hello wonderland"}},
         InjectionOutcome::succeeded()},
        {"an emoji gets a variation selector",
         "note: ",
         QString::fromUtf8("ok 👍 then"),
         {QString::fromUtf8("ok 👍\uFE0F then")},
         InjectionOutcome::succeeded()},
        {"the same, counted in code points",
         "note: ",
         QString::fromUtf8("ok 👍 then"),
         {QString::fromUtf8("ok 👍\uFE0F then")},
         InjectionOutcome::succeeded(),
         Kind::keystroke,
         -1,
         -1,
         true},
        {"line breaks as CRLF",
         "note: ",
         "one\ntwo\n",
         {"one\r\ntwo\r\n"},
         InjectionOutcome::succeeded()},
        {"line breaks as paragraph separators",
         "note: ",
         "one\ntwo",
         {QString::fromUtf8("one\u2029two")},
         InjectionOutcome::succeeded()},
        {"no-break spaces",
         "note: ",
         "a b c",
         {QString::fromUtf8("a\u00A0b\u00A0c")},
         InjectionOutcome::succeeded()},
        {"a trimmed leading space",
         "note:",
         " and more",
         {"and more"},
         InjectionOutcome::succeeded()},
        {"over a selection",
         "fix teh word",
         "the",
         {"the"},
         InjectionOutcome::succeeded(),
         Kind::keystroke,
         4,
         7},
        {"the user's clipboard over a selection",
         "fix teh word",
         "the",
         {oldClipboard},
         impostorPasted,
         Kind::clipboardPaste,
         4,
         7},
        {"other text over a selection",
         "fix teh word",
         "the",
         {"abc"},
         undetectable,
         Kind::keystroke,
         4,
         7},
        {"the caret moved, the length behind",
         "note: ",
         text,
         {text, {"note: ", "note: "}, {17, 17}},
         InjectionOutcome::succeeded()},
        {"a field that filled after an empty first read",
         "",
         text,
         {"", {page}, {page.size()}},
         undetectable},
        {"a field that filled, with the words",
         "",
         text,
         {"", {page + text}, {page.size() + text.size()}},
         InjectionOutcome::succeeded()},
        {"the span unreadable: lengths as before",
         "note: ",
         text,
         {"something else"},
         InjectionOutcome::succeeded(),
         Kind::keystroke,
         -1,
         -1,
         false,
         true},
    };
    // Each row uses a fresh Harness whose field object path stays fixed, so the reads after the
    // action are taken as the same object.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.field.bundleID = bundle;
        h.field.value = c.before;
        h.field.object = ":1.5:/org/a11y/atspi/accessible/3";
        h.field.codePoints = c.codePoints;
        h.field.spanUnreadable = c.spanUnreadable;
        h.field.selectionStart = c.selectionStart;
        h.field.selectionEnd = c.selectionEnd;
        if (c.selectionEnd >= 0) {
            h.field.caret = c.selectionEnd;
        }
        // The chain is the acting kind followed by the other one; a chain that moved on would call
        // next, which every row forbids.
        const Kind other = c.kind == Kind::keystroke ? Kind::clipboardPaste : Kind::keystroke;
        h.overrides = std::make_shared<TableOverrides>(std::vector<Kind>{c.kind, other});
        // The acting effect types the row's shown text (not the dictated text), then queues the
        // slow reads and carets to be answered before the final value.
        auto& acting = h.add(c.kind, [&](FakeField& f, const QString&) {
            FakeStrategy::types()(f, c.shows.typed);
            f.pendingReads.assign(c.shows.reads.begin(), c.shows.reads.end());
            f.pendingCarets.assign(c.shows.carets.begin(), c.shows.carets.end());
            return std::optional<StrategyRefusal>();
        });
        if (c.kind == Kind::clipboardPaste) {
            // Only a paste has an impostor: the fake offers the earlier clipboard as the text an
            // impostor paste would show.
            acting.impostorText = oldClipboard;
        }
        auto& next = h.add(other, FakeStrategy::types());
        const InjectionOutcome outcome = h.make()->inject(c.text, {});
        EXPECT_EQ(outcome, c.expected);
        // The logged strategy is the acting kind for success and undetectable alike; only a failed
        // verdict leaves no report, so it logs as fail.
        EXPECT_EQ(h.loggedStrategy(), c.expected.isFailed() ? "fail" : toRaw(c.kind));
        EXPECT_EQ(next.calls, 0) << "a strategy that acted is never followed by another";
        // settled records every verdict the strategy heard; exactly one, equal to what inject
        // returned.
        EXPECT_EQ(acting.settled, std::vector<InjectionOutcome>{outcome});
        EXPECT_EQ(h.field.valueReads, 0) << "no whole text is read";
    }
}

// An emptied web block holds a placeholder line break that the text replaces: the field ends
// one short of before + text, its caret just after the text, and its words say it landed.
TEST(ChainOrchestratorTest, APlaceholderTheTextReplacesDoesNotHideItsWords) {
    Harness h;
    h.field.value = "\n";
    h.field.caret = 0;
    h.field.object = ":1.5:/org/a11y/atspi/accessible/3";
    auto& paste = h.add(Kind::clipboardPaste, [](FakeField& f, const QString& t) {
        f.value = t;
        f.caret = t.size();
        return std::optional<StrategyRefusal>();
    });
    h.overrides = std::make_shared<TableOverrides>(std::vector<Kind>{Kind::clipboardPaste});
    EXPECT_EQ(h.make()->inject("hello world", {}), InjectionOutcome::succeeded());
    // The paste hears the success verdict once.
    EXPECT_EQ(paste.settled, std::vector<InjectionOutcome>{InjectionOutcome::succeeded()});
}

// settle(): the strategy that acted hears the verdict the chain returns, once, before the
// chain returns, on every path after it acted; a strategy that refused hears nothing. A call
// cancelled before its verdict settles as one that could not be verified.
TEST(ChainOrchestratorTest, TheStrategyThatActedHearsTheVerdictOnce) {
    std::stop_source stop;
    struct Case {
        const char* name;
        FakeStrategy::Effect first;
        std::size_t firstSettles;
        std::size_t secondSettles;
        // unjudged marks the row cancelled after acting, whose strategy hears undetectable instead
        // of the outcome inject returned.
        bool unjudged = false;
    };
    // Types the text, then requests the stop before the chain can judge the landing.
    const auto cancelsAfterTyping = [&](FakeField& f, const QString& t) {
        FakeStrategy::types()(f, t);
        stop.request_stop();
        return std::optional<StrategyRefusal>();
    };
    // Appends only the first two characters and refuses as a partial insertion, which ends the
    // chain and still settles the strategy that acted.
    const auto stopsPartWay = [](FakeField& f, const QString& t) {
        f.value = *f.value + t.left(2);
        return std::optional<StrategyRefusal>(partialInsertion("typed 2 of 5 characters"));
    };
    // Rows that acted settle the first strategy once and never reach the second; the refusing row
    // settles only the second, once.
    const std::vector<Case> cases{
        {"landed", FakeStrategy::types(), 1, 0},
        {"nothing shows", FakeStrategy::doesNothing(), 1, 0},
        {"other text shows",
         [](FakeField& f, const QString&) {
             f.value = *f.value + "xyz";
             return std::optional<StrategyRefusal>();
         },
         1, 0},
        {"cancelled after acting", cancelsAfterTyping, 1, 0, true},
        {"stopped part-way", stopsPartWay, 1, 0},
        {"refused, the next one lands", FakeStrategy::refuses(), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stop = std::stop_source();
        Harness h;
        h.field.value = "note: ";
        h.field.bundleID = "org.example.Notes";
        auto& first = h.add(Kind::keystroke, c.first);
        auto& second = h.add(Kind::clipboardPaste, FakeStrategy::types());
        // The designated initializer sets only the cancel token of the stop argument.
        const InjectionOutcome outcome = h.make()->inject("hello", {.cancel = stop.get_token()});
        EXPECT_EQ(first.settled.size(), c.firstSettles);
        EXPECT_EQ(second.settled.size(), c.secondSettles);
        // Each recorded verdict must equal the returned outcome, except in the cancelled row,
        // where it is undetectable with the row's bundle.
        for (const auto* acting : {&first, &second}) {
            for (const InjectionOutcome& verdict : acting->settled) {
                EXPECT_EQ(verdict, c.unjudged ? InjectionOutcome::undetectable("org.example.Notes")
                                              : outcome);
            }
        }
    }
}

// A paste whose clipboard another client took before the application's reads were over,
// decided once it settled: typed by the next strategy where no paste can bring the text any
// more, left alone where one still may or the field cannot tell. Never typed twice.
TEST(ChainOrchestratorTest, APasteWhoseClipboardChangedHandsIsTypedOnlyWhereNoPasteCanBringIt) {
    using Owner = ChangedHands::Owner;
    using Clock = ChangedHands::Clock;
    const QString bundle = "org.example.Browser";
    // Set ten seconds in the past so the quiet time after a change of hands has already passed and
    // no row waits for it.
    const auto longAgo = Clock::now() - std::chrono::seconds(10);
    // Each row scripts the ChangedHands report the paste gives: who owns the clipboard now, their
    // text, whether any client or the application fetched ours before the change, what the field
    // shows (none for unreadable), reads after the paste settled, and whether keystroke follows
    // paste.
    struct Case {
        const char* name;
        Owner owner;
        std::optional<QString> ownerText;
        bool fetchedBefore;             // some client fetched our text before the change
        bool focusedFetched;            // the application did
        std::optional<QString> pasted;  // what the application pasted; none: unreadable field
        std::vector<QString> readsAfterSettle;  // what the field shows after the paste settled
        bool lastInChain;
        InjectionOutcome expected;
        bool typed;
    };
    const auto succeeded = InjectionOutcome::succeeded();
    const auto undetectable = InjectionOutcome::undetectable(bundle);
    // Keystroke types only when the application fetched nothing before the clipboard changed and
    // another owner's text or nothing showed, or when it fetched and the field still shows no sign
    // of ours. It does not type when an owner's text cannot be read, another client fetched ours
    // first, no strategy follows, or the field kept changing after the paste settled.
    const std::vector<Case> cases{
        {"our words landed",
         Owner::focused,
         std::nullopt,
         false,
         false,
         "dictated",
         {},
         false,
         succeeded,
         false},
        {"before any fetch, the application copied",
         Owner::focused,
         "its copy",
         false,
         false,
         "its copy",
         {},
         false,
         succeeded,
         true},
        {"before any fetch, the clipboard emptied",
         Owner::nobody,
         std::nullopt,
         false,
         false,
         "",
         {},
         false,
         succeeded,
         true},
        {"before any fetch, another client's copy",
         Owner::otherText,
         "newer",
         false,
         false,
         "newer",
         {},
         false,
         succeeded,
         true},
        {"before any fetch, another client's copy, the field unreadable",
         Owner::otherText,
         "newer",
         false,
         false,
         std::nullopt,
         {},
         false,
         undetectable,
         true},
        {"before any fetch, a manager's copy of ours",
         Owner::ourText,
         " dictated",
         false,
         false,
         "",
         {},
         false,
         undetectable,
         false},
        {"before any fetch, an owner that cannot be read",
         Owner::unreadable,
         std::nullopt,
         false,
         false,
         "",
         {},
         false,
         undetectable,
         false},
        {"another client fetched ours before the change",
         Owner::otherText,
         "newer",
         true,
         false,
         "newer",
         {},
         false,
         undetectable,
         false},
        {"before any fetch, no strategy after the paste",
         Owner::focused,
         "its copy",
         false,
         false,
         "its copy",
         {},
         true,
         undetectable,
         false},
        {"fetched by the application, the field unchanged",
         Owner::ourText,
         "dictated",
         true,
         true,
         "",
         {},
         false,
         succeeded,
         true},
        {"fetched by the application, the new owner's text shows",
         Owner::otherText,
         "newer",
         true,
         true,
         "newer",
         {},
         false,
         succeeded,
         true},
        {"fetched by the application, other words show",
         Owner::otherText,
         "newer",
         true,
         true,
         "something else",
         {},
         false,
         undetectable,
         false},
        {"fetched by the application, the field unreadable",
         Owner::otherText,
         "newer",
         true,
         true,
         std::nullopt,
         {},
         false,
         undetectable,
         false},
        {"fetched by the application, an owner that cannot be read",
         Owner::unreadable,
         std::nullopt,
         true,
         true,
         "",
         {},
         false,
         undetectable,
         false},
        {"fetched by the application, the field still changing",
         Owner::otherText,
         "newer",
         true,
         true,
         "",
         {"note: ", "note: newer"},
         false,
         undetectable,
         false},
        {"fetched by the application, a change just before the first key",
         Owner::otherText,
         "newer",
         true,
         true,
         "",
         {"note: ", "note: ", "note: ", "note: ", "note: newer"},
         false,
         undetectable,
         false},
        {"fetched by the application, our words show after it settled",
         Owner::ourText,
         "dictated",
         true,
         true,
         "",
         {"note: dictated"},
         false,
         succeeded,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.field.bundleID = bundle;
        // A row with no pasted text makes the field unreadable from the start; otherwise it starts
        // as "note: ".
        h.field.value = c.pasted ? std::optional<QString>("note: ") : std::nullopt;
        // lastInChain leaves keystroke out, so a paste whose text no paste can bring any more has
        // nothing to fall back on.
        h.overrides = std::make_shared<TableOverrides>(
            c.lastInChain ? std::vector<Kind>{Kind::clipboardPaste, Kind::fail}
                          : std::vector<Kind>{Kind::clipboardPaste, Kind::keystroke, Kind::fail});
        auto& paste = h.add(Kind::clipboardPaste, [&](FakeField& f, const QString&) {
            if (c.pasted) {
                f.value = *f.value + *c.pasted;
            }
            return std::optional<StrategyRefusal>();
        });
        // The focused application's fetch, where set, is dated 5 ms before the change, so it
        // counts as a fetch before the clipboard changed hands.
        paste.changedHandsReport =
            ChangedHands{c.owner, c.ownerText, longAgo, c.fetchedBefore,
                         c.focusedFetched ? std::optional(longAgo - std::chrono::milliseconds(5))
                                          : std::nullopt};
        // onSettle queues the reads the field answers after the paste heard its verdict, standing
        // for an application still updating then.
        paste.onSettle = [&](FakeField& f) {
            f.pendingReads.assign(c.readsAfterSettle.begin(), c.readsAfterSettle.end());
        };
        QString typedUnseen;
        // With an unreadable field the keystroke records what it typed in typedUnseen instead of
        // the field, so rows without a readable field can still count insertions.
        auto& keystroke = h.add(Kind::keystroke, [&](FakeField& f, const QString& t) {
            if (!f.value) {
                typedUnseen += t;
                return std::optional<StrategyRefusal>();
            }
            return FakeStrategy::types()(f, t);
        });
        EXPECT_EQ(h.make()->inject("dictated", {}), c.expected);
        EXPECT_EQ(keystroke.calls, c.typed ? 1 : 0);
        EXPECT_EQ(paste.calls, 1);
        EXPECT_EQ(paste.settled.size(), 1U);
        if (c.pasted) {
            // Whatever copy the field received stays, followed by the dictated text once when the
            // keystroke typed it.
            EXPECT_EQ(h.field.value, "note: " + *c.pasted + (c.typed ? "dictated" : ""))
                << "a copy that landed stays, and ours comes once after it";
        } else {
            EXPECT_EQ(typedUnseen, c.typed ? "dictated" : "");
        }
        // At most one report per call, whether the paste or the keystroke acted.
        EXPECT_LE(h.reports.size(), 1U);
        // The log shows keystroke when it typed, otherwise paste, unless the outcome failed.
        EXPECT_EQ(h.loggedStrategy(),
                  c.typed ? "keystroke" : (c.expected.isFailed() ? "fail" : "clipboardPaste"));
    }
}

// A field showing the new owner's copy holds that copy, even where it equals the user's
// earlier clipboard: the paste's impostor rule does not end the call.
TEST(ChainOrchestratorTest, AChangeOfHandsWinsOverTheImpostorRule) {
    for (const bool changedHands : {false, true}) {
        SCOPED_TRACE(changedHands ? "the clipboard changed hands" : "it did not");
        Harness h;
        h.field.value = "note: ";
        h.overrides = std::make_shared<TableOverrides>(
            std::vector<Kind>{Kind::clipboardPaste, Kind::keystroke, Kind::fail});
        auto& paste = h.add(Kind::clipboardPaste, [](FakeField& f, const QString&) {
            f.value = *f.value + "earlier clip";
            return std::optional<StrategyRefusal>();
        });
        paste.impostorText = "earlier clip";
        if (changedHands) {
            paste.changedHandsReport = ChangedHands{
                ChangedHands::Owner::otherText, "earlier clip",
                ChangedHands::Clock::now() - std::chrono::seconds(10), false, std::nullopt};
        }
        auto& keystroke = h.add(Kind::keystroke, FakeStrategy::types());
        const InjectionOutcome outcome = h.make()->inject("dictated", {});
        EXPECT_EQ(outcome.isSucceeded(), changedHands);
        EXPECT_EQ(outcome.isFailed(), !changedHands);
        EXPECT_EQ(keystroke.calls, changedHands ? 1 : 0);
        EXPECT_EQ(h.field.value,
                  changedHands ? "note: earlier clipdictated" : "note: earlier clip");
    }
}

// After a fetch of ours, the field is looked at only once the application has been quiet for
// a while after the change; a stop during that wait types nothing.
TEST(ChainOrchestratorTest, AfterAFetchOfOursTheFieldIsReadOnlyOnceQuietAndAStopTypesNothing) {
    using Clock = ChangedHands::Clock;
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped during the wait" : "left to wait");
        Harness h;
        h.field.value = "note: ";
        h.overrides = std::make_shared<TableOverrides>(
            std::vector<Kind>{Kind::clipboardPaste, Kind::keystroke, Kind::fail});
        auto& paste = h.add(Kind::clipboardPaste, FakeStrategy::doesNothing());
        std::optional<Clock::time_point> typedAt;
        auto& keystroke = h.add(Kind::keystroke, [&](FakeField& f, const QString& t) {
            typedAt = Clock::now();
            return FakeStrategy::types()(f, t);
        });
        // The canceller is declared after stop, so it is destroyed first: the jthread joins before
        // the stop source it stops goes away.
        std::stop_source stop;
        std::optional<Clock::time_point> changedAt;
        std::jthread canceller;
        paste.onSettle = [&](FakeField&) {
            // The clipboard changed hands just now, after a fetch of ours.
            changedAt = Clock::now();
            paste.changedHandsReport = ChangedHands{ChangedHands::Owner::ourText, "dictated",
                                                    *changedAt, true, *changedAt};
            if (stopped) {
                // In the stopped row, a thread requests the stop 100 ms into the quiet wait; the
                // call then returns undetectable and the field keeps "note: ".
                canceller = std::jthread([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    stop.request_stop();
                });
            }
        };
        const InjectionOutcome outcome =
            h.make()->inject("dictated", InjectionStop{stop.get_token(), {}});
        EXPECT_EQ(keystroke.calls, stopped ? 0 : 1);
        if (stopped) {
            EXPECT_EQ(outcome, InjectionOutcome::undetectable(std::nullopt));
            EXPECT_EQ(h.field.value, "note: ");
        } else {
            EXPECT_EQ(outcome, InjectionOutcome::succeeded());
            ASSERT_TRUE(typedAt && changedAt);
            // The typing came no sooner than kChangedHandsQuiet after the change, measured on the
            // same clock.
            EXPECT_GE(*typedAt - *changedAt, kChangedHandsQuiet);
            EXPECT_EQ(h.field.value, "note: dictated");
        }
    }
}

// Two keystroke strategies: the chain names the kind once, the first one registered succeeds, and
// the second is never called.
TEST(ChainOrchestratorTest, FirstOfTwoStrategiesOfTheSameKindRuns) {
    Harness h;
    auto& first = h.add(Kind::keystroke, FakeStrategy::appends());
    auto& second = h.add(Kind::keystroke, FakeStrategy::appends());
    EXPECT_EQ(h.make()->inject("x", {}), InjectionOutcome::succeeded());
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
}

// A stop requested before inject fails without calling any strategy, and the detail names the
// strategy it was about to run.
TEST(ChainOrchestratorTest, CancellationBeforeAStrategyFailsWithoutActing) {
    Harness h;
    auto& keystroke = h.add(Kind::keystroke, FakeStrategy::appends());
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(h.make()->inject("x", {.cancel = stop.get_token()}),
              InjectionOutcome::failed({ZemError::Code::injectionFailed,
                                        "Cancelled before text could be inserted.",
                                        "Task.isCancelled true before strategy keystroke"}));
    EXPECT_EQ(keystroke.calls, 0);

    // Cancelled after a refusal: the check runs again before the next strategy.
    Harness later;
    std::stop_source stopLater;
    // The first strategy refuses with a plain error and requests the stop, so the check made
    // before each strategy stops the chain ahead of paste.
    later.add(Kind::keystroke, [&](FakeField&, const QString&) {
        stopLater.request_stop();
        return std::optional<ZemError>(ZemError{ZemError::Code::unexpected, "", "busy"});
    });
    auto& paste = later.add(Kind::clipboardPaste, FakeStrategy::appends());
    const auto outcome = later.make()->inject("x", {.cancel = stopLater.get_token()});
    ASSERT_TRUE(outcome.isFailed());
    EXPECT_EQ(outcome.error().debugDetail, "Task.isCancelled true before strategy clipboardPaste");
    EXPECT_EQ(paste.calls, 0);
}

// Once a strategy has acted, a cancel makes the call succeed without reading the field again and
// without a report.
TEST(ChainOrchestratorTest, CancellationAfterAStrategyActedCountsAsSucceededWithoutReport) {
    // During the strategy itself.
    Harness during;
    std::stop_source stop;
    during.add(Kind::keystroke, [&](FakeField& f, const QString& t) {
        stop.request_stop();
        f.value = *f.value + t;
        return std::optional<ZemError>();
    });
    EXPECT_EQ(during.make()->inject("x", {.cancel = stop.get_token()}),
              InjectionOutcome::succeeded());
    // The only length read is the one taken before the strategy.
    EXPECT_EQ(during.field.lengthReads, 1) << "no read-back after cancellation";
    EXPECT_EQ(during.loggedStrategy(), "fail");

    // During a long settle wait, from another thread.
    Harness settle;
    settle.add(Kind::keystroke, FakeStrategy::doesNothing());
    // A settle interval of sixty billion nanoseconds; the cancel from another thread 50 ms in must
    // end the wait, or the call would block for it.
    auto orchestrator = settle.make(60'000'000'000ULL);
    std::stop_source late;
    // The jthread joins when it leaves scope, so the test does not end while it is still sleeping.
    std::jthread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        late.request_stop();
    });
    EXPECT_EQ(orchestrator->inject("x", {.cancel = late.get_token()}),
              InjectionOutcome::succeeded());
    EXPECT_TRUE(settle.reports.empty());
}

// A cancel after the paste key (a new dictation's start, the indicator's cancel) stops the
// chain there: no read, no other strategy. The paste keeps the clipboard for the application
// as one the field could not show does; only the quit ends that wait, and the hold.
TEST(ChainOrchestratorTest, ACancelLeavesThePasteItsHoldOnlyTheQuitEndsIt) {
    // The key callback records "key", stops the quit token only in the quit row, and always stops
    // the cancel token, so the chain is cancelled right after the paste key in both rows.
    for (const bool quits : {false, true}) {
        SCOPED_TRACE(quits ? "the quit" : "a cancel");
        Harness h;
        h.field.value = "note: ";
        h.overrides = std::make_shared<TableOverrides>(
            std::vector<Kind>{Kind::clipboardPaste, Kind::keystroke, Kind::fail});
        auto pasteboard = std::make_shared<test::FakePasteboard>();
        pasteboard->items = {{{"text/plain", "the user's copy"}}};
        std::stop_source cancel, quit;
        auto paste = std::make_shared<ClipboardPasteStrategy>(pasteboard, 1'000'000, [&] {
            pasteboard->steps << "key";
            if (quits) {
                quit.request_stop();
            }
            cancel.request_stop();
            return true;
        });
        auto& keystroke = h.add(Kind::keystroke, FakeStrategy::types());
        // Built over the real paste strategy and the fake keystroke, with a
        // sixty-billion-nanosecond settle interval that only the cancel cuts short.
        ChainOrchestrator orchestrator(
            {paste, h.fakes[0]}, h.overrides, std::make_shared<test::FakeReader>(h.field),
            h.authorizer, 60'000'000'000ULL,
            [&](const InjectionReport& report) { h.reports.push_back(report); });
        EXPECT_EQ(orchestrator.inject("dictated", {cancel.get_token(), quit.get_token()}),
                  InjectionOutcome::succeeded());
        EXPECT_EQ(keystroke.calls, 0);
        // The one length read was taken before the paste; nothing is read after the cancel, and no
        // report is sent.
        EXPECT_EQ(h.field.lengthReads, 1) << "no read after the cancel";
        EXPECT_TRUE(h.reports.empty());
        // The paste writes, watches, sends the key, waits, then waits for a quiet spell before
        // deciding, the same steps as for a paste the field could not show; the cancel does not
        // cut them short.
        EXPECT_EQ(pasteboard->steps, (QStringList{"write", "watch", "key", "wait 1 ms",
                                                  "quiet 1000 ms, at most 3000 ms", "decide"}))
            << "held as a paste the field could not show";
        // Both the fetch wait and the quiet wait were given stop tokens, and they are stopped only
        // in the quit row.
        ASSERT_TRUE(pasteboard->fetchStop.stop_possible());
        EXPECT_EQ(pasteboard->fetchStop.stop_requested(), quits);
        ASSERT_TRUE(pasteboard->quietStop.stop_possible());
        EXPECT_EQ(pasteboard->quietStop.stop_requested(), quits);
        // The user's clipboard item is back in both rows.
        EXPECT_EQ(pasteboard->items.at(0).at("text/plain"), "the user's copy");
    }
}

// "six" replaced by "ten" keeps the length at 11; injectReplacing with a replaced length of 3
// reads the whole value before and after, sees the change, and succeeds without a length read.
TEST(ChainOrchestratorTest, ReplacementUsesTheReplacementCheck) {
    Harness h;
    h.field.value = "one two six";
    h.add(Kind::keystroke, [](FakeField& f, const QString&) {
        f.value = "one two ten";  // "six" replaced by "ten": length unchanged, content changed
        return std::optional<ZemError>();
    });
    EXPECT_EQ(h.make()->injectReplacing("ten", 3, {}), InjectionOutcome::succeeded());
    EXPECT_EQ(h.field.valueReads, 2) << "a replacement is checked on the whole text";
    EXPECT_EQ(h.field.lengthReads, 0);
    // The same field through inject has no replaced length: it reads lengths only, sees 11 before
    // and 11 after, and returns undetectable; the whole value is not read again.
    EXPECT_EQ(h.make()->inject("ten", {}), InjectionOutcome::undetectable(std::nullopt))
        << "no replaced length and no selection: the growth check, and the keys went out";
    EXPECT_EQ(h.field.valueReads, 2);
}

// Landing verification, row by row. Lengths count user-perceived characters.
TEST(LandingVerificationTest, DecidesEveryRowOfTheTables) {
    // A family emoji joined by zero-width joiners: several code points and UTF-16 units, one
    // character.
    const QString family =
        QString::fromUtf8("👨‍👩‍👧");  // one character, several code points
    // Every "did not grow" row compares before and after lengths of 3, so they share this expected
    // error.
    const ZemError growth{
        ZemError::Code::injectionFailed, "Couldn't insert the text into the focused field.",
        "kAXValueAttribute did not grow (before=3 chars, after=3 chars, bundle=?)"};
    struct Case {
        const char* name;
        std::optional<QString> before, after, bundle;
        Kind strategy;
        std::optional<std::int64_t> replaced;
        QString text;
        InjectionOutcome expected;
    };
    // Rows without a replaced length use growth: any growth counts, in characters, so appending
    // one family emoji grows "abc" by one and a combining mark adds nothing. Trusted paste ids
    // succeed even unchanged or shrunk; keystrokes there and non-trusted pastes fail.
    // Object-replacement-only values are containers and undetectable.
    const std::vector<Case> cases{
        {"before unreadable",
         std::nullopt,
         "a",
         "app",
         Kind::keystroke,
         {},
         "a",
         InjectionOutcome::undetectable("app")},
        {"after unreadable", "a", std::nullopt, std::nullopt, Kind::keystroke, 2, "a",
         InjectionOutcome::undetectable(std::nullopt)},
        {"any growth lands",
         "",
         "x",
         {},
         Kind::keystroke,
         {},
         "much longer text",
         InjectionOutcome::succeeded()},
        {"growth in characters, not code units",
         "abc",
         "abc" + family,
         {},
         Kind::keystroke,
         {},
         family,
         InjectionOutcome::succeeded()},
        {"no growth", "abc", "abc", {}, Kind::keystroke, {}, "d", InjectionOutcome::failed(growth)},
        {"combining mark adds no character",
         "abc",
         QString::fromUtf8("abc\u0301"),
         {},
         Kind::keystroke,
         {},
         QString::fromUtf8("\u0301"),
         InjectionOutcome::failed(growth)},
        {"trusted terminal paste",
         "abc",
         "abc",
         "com.apple.Terminal",
         Kind::clipboardPaste,
         {},
         "d",
         InjectionOutcome::succeeded()},
        {"trusted linux terminal paste",
         "abc",
         "ab",
         "org.kde.konsole",
         Kind::clipboardPaste,
         {},
         "d",
         InjectionOutcome::succeeded()},
        {"terminal keystrokes are not trusted",
         "abc",
         "abc",
         "com.apple.Terminal",
         Kind::keystroke,
         {},
         "d",
         InjectionOutcome::failed({ZemError::Code::injectionFailed,
                                   "Couldn't insert the text into the focused field.",
                                   "kAXValueAttribute did not grow (before=3 chars, after=3 chars, "
                                   "bundle=com.apple.Terminal)"})},
        {"notes paste is not trusted",
         "abc",
         "abc",
         "com.apple.Notes",
         Kind::clipboardPaste,
         {},
         "d",
         InjectionOutcome::failed({ZemError::Code::injectionFailed,
                                   "Couldn't insert the text into the focused field.",
                                   "kAXValueAttribute did not grow (before=3 chars, after=3 chars, "
                                   "bundle=com.apple.Notes)"})},
        {"a container of embedded objects grew",
         QString(QChar(0xFFFC)),
         QString(2, QChar(0xFFFC)),
         "app",
         Kind::keystroke,
         {},
         "x",
         InjectionOutcome::undetectable("app")},
        {"focus moved from a container to a field",
         QString(QChar(0xFFFC)),
         "x",
         "app",
         Kind::keystroke,
         {},
         "x",
         InjectionOutcome::undetectable("app")},
        {"an embedded object inside a field's text counts",
         "a",
         QString::fromUtf8("a\uFFFCx"),
         "app",
         Kind::keystroke,
         {},
         "x",
         InjectionOutcome::succeeded()},
        {"a container in a replacement", QString(QChar(0xFFFC)), QString(QChar(0xFFFC)), "app",
         Kind::keystroke, 1, "x", InjectionOutcome::undetectable("app")},
        {"replace 3 by 3, unchanged", "abcdef", "abcdef", "app", Kind::keystroke, 3, "xyz",
         InjectionOutcome::undetectable("app")},
        {"replace 3 by 3, changed", "abcdef", "abcxyz", "app", Kind::keystroke, 3, "xyz",
         InjectionOutcome::succeeded()},
        {"replace 3 by 3, canonically equal", QString::fromUtf8("abc\u00e9"),
         QString::fromUtf8("abce\u0301"), "app", Kind::keystroke, 1, "x",
         InjectionOutcome::undetectable("app")},
        {"replace 3 by 5, length unchanged", "abcdef", "abcdef", std::nullopt, Kind::keystroke, 3,
         "vwxyz",
         InjectionOutcome::failed(
             {ZemError::Code::injectionFailed, "Couldn't insert the text into the focused field.",
              "replacement: kAXValueAttribute unchanged (before=6, expected=8, "
              "bundle=?)"})},
        {"replace 3 by 5, grew by 2", "abcdef", "abcvwxyz", "app", Kind::clipboardPaste, 3, "vwxyz",
         InjectionOutcome::succeeded()},
        {"replace 3 by 5, grew by 4", "abcdef", "abcdefvwxy", "app", Kind::keystroke, 3, "vwxyz",
         InjectionOutcome::undetectable("app")},
        {"replacement ignores paste trust", "abcdef", "abcdef", "com.apple.Terminal",
         Kind::clipboardPaste, 3, "vwxyz",
         InjectionOutcome::failed(
             {ZemError::Code::injectionFailed, "Couldn't insert the text into the focused field.",
              "replacement: kAXValueAttribute unchanged (before=6, expected=8, "
              "bundle=com.apple.Terminal)"})},
    };
    // Each row calls verifyLanding directly, with no orchestrator or fakes.
    for (const Case& c : cases) {
        EXPECT_EQ(verifyLanding(c.text, c.before, c.after, c.bundle, c.strategy, c.replaced),
                  c.expected)
            << c.name;
    }
}

// The check on lengths as the application counts them: any growth of the field read
// before lands, whatever the unit; a dictation over a selection lands when the selection
// gave way to the text, counted in code points or UTF-16 units, with the caret after it.
// `failed` is "no sign yet" (the chain reads again); every other change is undetectable.
TEST(LandingVerificationTest, LengthsCaretAndSelectionDecideTheRows) {
    using Length = AXValueReading::TextLength;
    // A failed verdict here means no sign yet: the chain reads again rather than moving on.
    const auto failed = [](const char* detail) {
        return InjectionOutcome::failed({ZemError::Code::injectionFailed,
                                         "Couldn't insert the text into the focused field.",
                                         detail});
    };
    // TextLength fields in order: characters, caret, document flag, selection start and end,
    // object path; a selection leaves the caret at its end.
    const auto selected = [](std::int64_t characters, std::int64_t start, std::int64_t end) {
        return Length{characters, end, false, start, end, ":1.4:/a/1"};
    };
    // A caret position with no selection, in the same object as selected().
    const auto at = [](std::int64_t characters, std::int64_t caret) {
        return Length{characters, caret, false, -1, -1, ":1.4:/a/1"};
    };
    struct Case {
        const char* name;
        std::optional<Length> before, after;
        QString text;
        std::optional<QString> bundle;
        Kind strategy;
        InjectionOutcome expected;
    };
    // A one-character length with unknown caret and the document flag set, as read from a lone
    // embedded object.
    const Length document{1, -1, true};
    const QString rocket = QString::fromUtf8("🚀 go");  // 4 code points, 5 UTF-16 units
    // Selection rows start from 20 characters with 5 to 8 selected: "hello" must give 20 - 3 + 5 =
    // 22 with the caret at 5 + 5 = 10, and "he" 19 with the caret at 7. The rocket text gives 21
    // and 9 in code points or 22 and 10 in UTF-16 units, while 22 with 9 mixes the two and is
    // undetectable.
    const std::vector<Case> cases{
        {"before unreadable", std::nullopt, Length{3, 3}, "x", "app", Kind::keystroke,
         InjectionOutcome::undetectable("app")},
        {"after unreadable", Length{3, 3}, std::nullopt, "x", std::nullopt, Kind::keystroke,
         InjectionOutcome::undetectable(std::nullopt)},
        {"grew by one unit", Length{10'485'760, 10'485'760}, Length{10'485'761, 10'485'761}, "x",
         std::nullopt, Kind::keystroke, InjectionOutcome::succeeded()},
        {"grew, caret unknown", Length{0, -1}, Length{2, -1}, "x", std::nullopt, Kind::keystroke,
         InjectionOutcome::succeeded()},
        {"unchanged", Length{3, 3}, Length{3, 3}, "x", std::nullopt, Kind::keystroke,
         failed("kAXValueAttribute did not grow (before=3 chars, after=3 chars, bundle=?)")},
        {"unchanged, carets unknown", Length{3, -1}, Length{3, -1}, "x", std::nullopt,
         Kind::keystroke,
         failed("kAXValueAttribute did not grow (before=3 chars, after=3 chars, bundle=?)")},
        {"caret moved, length unchanged", Length{3, 0}, Length{3, 3}, "x", std::nullopt,
         Kind::keystroke, InjectionOutcome::undetectable(std::nullopt)},
        {"shrank", Length{3, 3}, Length{2, 2}, "x", "app", Kind::keystroke,
         InjectionOutcome::undetectable("app")},
        {"grew, but another object", at(33, 33), Length{38, 38, false, -1, -1, ":1.4:/a/2"},
         "hello", "app", Kind::keystroke, InjectionOutcome::undetectable("app")},
        {"another application's object", at(33, 33), Length{5, 5, false, -1, -1, ":1.9:/a/1"},
         "hello", "app", Kind::keystroke, InjectionOutcome::undetectable("app")},
        {"an unnamed object is compared", at(3, 3), Length{4, 4}, "x", "app", Kind::keystroke,
         InjectionOutcome::succeeded()},
        {"trusted terminal paste", Length{3, 3}, Length{3, 3}, "x", "org.kde.konsole",
         Kind::clipboardPaste, InjectionOutcome::succeeded()},
        {"terminal keystrokes are not trusted", Length{3, 3}, Length{3, 3}, "x", "org.kde.konsole",
         Kind::keystroke,
         failed("kAXValueAttribute did not grow (before=3 chars, after=3 chars, "
                "bundle=org.kde.konsole)")},
        {"the document before", document, Length{4, 4}, "x", "app", Kind::keystroke,
         InjectionOutcome::undetectable("app")},
        {"the document after", Length{0, 0}, document, "x", "app", Kind::keystroke,
         InjectionOutcome::undetectable("app")},
        {"a grown document", document, Length{2, -1, true}, "x", "app", Kind::keystroke,
         InjectionOutcome::undetectable("app")},
        {"a terminal's document is no trusted paste", document, document, "x", "org.kde.konsole",
         Kind::clipboardPaste, InjectionOutcome::undetectable("org.kde.konsole")},
        // Over a selection of 3 of 20 characters, starting at 5.
        {"selection shorter than the text", selected(20, 5, 8), at(22, 10), "hello", "app",
         Kind::keystroke, InjectionOutcome::succeeded()},
        {"selection longer than the text", selected(20, 5, 8), at(19, 7), "he", "app",
         Kind::keystroke, InjectionOutcome::succeeded()},
        {"selection as long as the text", selected(20, 5, 8), at(20, 8), "hey", "app",
         Kind::keystroke, InjectionOutcome::succeeded()},
        {"as long, selection kept: nothing happened", selected(20, 5, 8), selected(20, 5, 8), "hey",
         "app", Kind::keystroke,
         failed("replacement: kAXValueAttribute unchanged (before=20, expected=20, bundle=app)")},
        {"as long, caret elsewhere", selected(20, 5, 8), at(20, 20), "hey", "app", Kind::keystroke,
         InjectionOutcome::undetectable("app")},
        {"caret unknown after", selected(20, 5, 8), Length{22, -1}, "hello", "app", Kind::keystroke,
         InjectionOutcome::succeeded()},
        {"part-way through the text", selected(20, 5, 8), at(19, 7), "hello", "app",
         Kind::keystroke,
         failed("replacement: kAXValueAttribute unchanged (before=20, expected=22, bundle=app)")},
        {"selection removed, text not yet in", selected(20, 5, 8), at(17, 5), "hello", "app",
         Kind::clipboardPaste,
         failed("replacement: kAXValueAttribute unchanged (before=20, expected=22, bundle=app)")},
        {"inserted beside the selection", selected(20, 5, 8), selected(25, 10, 13), "hello", "app",
         Kind::keystroke, InjectionOutcome::undetectable("app")},
        {"shorter than the selection's removal", selected(20, 5, 8), at(10, 10), "hello", "app",
         Kind::keystroke, InjectionOutcome::undetectable("app")},
        {"in code points", selected(20, 5, 8), at(21, 9), rocket, "app", Kind::keystroke,
         InjectionOutcome::succeeded()},
        {"in UTF-16 units", selected(20, 5, 8), at(22, 10), rocket, "app", Kind::keystroke,
         InjectionOutcome::succeeded()},
        {"a unit the caret contradicts", selected(20, 5, 8), at(22, 9), rocket, "app",
         Kind::keystroke, InjectionOutcome::undetectable("app")},
        {"a selection in another object", selected(20, 5, 8),
         Length{22, 10, false, -1, -1, ":1.4:/a/2"}, "hello", "app", Kind::keystroke,
         InjectionOutcome::undetectable("app")},
        {"a replacement gets no paste trust", selected(20, 5, 8), at(20, 8), "hello",
         "org.kde.konsole", Kind::clipboardPaste,
         failed("replacement: kAXValueAttribute unchanged (before=20, expected=22, "
                "bundle=org.kde.konsole)")},
    };
    // Each row calls verifyGrowth directly on the two lengths.
    for (const Case& c : cases) {
        EXPECT_EQ(verifyGrowth(c.text, c.before, c.after, c.bundle, c.strategy), c.expected)
            << c.name;
    }
}

// What the words check allows of applications, and what it tells apart: spans read before
// the caret (or from a replaced range's start) hold the dictated text and whatever precedes
// (or follows) it.
TEST(LandedWordsTest, TellsTheTextFromPartOfItTheImpostorAndOtherText) {
    using LandedWords::Anchor;
    using LandedWords::Seen;
    // anchor says where the text must sit in the span: at its end (text before the caret) or at
    // its start (a replaced range).
    struct Case {
        const char* name;
        QString span;
        QString text;
        std::optional<QString> impostor;
        Anchor anchor;
        Seen expected;
    };
    const QString copy = "the user's copy";
    // Allowed differences include canonical equivalence, CR or CR LF or a line separator for LF, a
    // narrow no-break space for a space, a variation selector added or dropped, trimmed leading
    // spaces, a capitalised first letter and typographic quotes; another letter's case is other
    // text.
    const std::vector<Case> cases{
        {"the text before the caret", "note: hello", "hello", copy, Anchor::end, Seen::text},
        {"canonically equal",
         QString::fromUtf8("caf\u00e9"),
         QString::fromUtf8("cafe\u0301"),
         {},
         Anchor::end,
         Seen::text},
        {"CR LF for LF", "a\r\nb", "a\nb", {}, Anchor::end, Seen::text},
        {"CR for LF", "a\rb", "a\nb", {}, Anchor::end, Seen::text},
        {"line separator for LF",
         QString::fromUtf8("a\u2028b"),
         "a\nb",
         {},
         Anchor::end,
         Seen::text},
        {"narrow no-break space",
         QString::fromUtf8("10\u202Fkm"),
         "10 km",
         {},
         Anchor::end,
         Seen::text},
        {"a variation selector added",
         QString::fromUtf8("ok ❤\uFE0F"),
         QString::fromUtf8("ok ❤"),
         {},
         Anchor::end,
         Seen::text},
        {"a variation selector dropped",
         QString::fromUtf8("ok ❤"),
         QString::fromUtf8("ok ❤\uFE0F"),
         {},
         Anchor::end,
         Seen::text},
        {"leading spaces trimmed", "x:and so", "  and so", {}, Anchor::end, Seen::text},
        {"the first letter capitalised",
         "x: It's done.",
         "it's done.",
         {},
         Anchor::end,
         Seen::text},
        {"typographic quotes",
         QString::fromUtf8("x: don\u2019t say \u201Cno\u201D"),
         "don't say \"no\"",
         {},
         Anchor::end,
         Seen::text},
        {"another letter's case is no allowance",
         "x: it's Done.",
         "it's done.",
         {},
         Anchor::end,
         Seen::other},
        {"a trailing space is no allowance",
         "x: and so",
         "and so ",
         {},
         Anchor::end,
         Seen::partOfText},
        {"a beginning of the text", "note: hel", "hello", copy, Anchor::end, Seen::partOfText},
        {"a beginning of the impostor", "note: the us", "hello", copy, Anchor::end,
         Seen::partOfText},
        {"the impostor", "note: the user's copy", "hello", copy, Anchor::end, Seen::impostor},
        {"an impostor ending in the text", "x: the user's copy", "copy", copy, Anchor::end,
         Seen::impostor},
        {"a text ending in the impostor", "x: my copy", "my copy", "copy", Anchor::end, Seen::text},
        {"the end of a large impostor", "x: " + QString(3000, 'c'), "hello", QString(100000, 'c'),
         Anchor::end, Seen::impostor},
        {"other text", "note: world", "hello", copy, Anchor::end, Seen::other},
        {"nothing", "", "hello", copy, Anchor::end, Seen::other},
        {"at a replaced range", "the word", "the", copy, Anchor::start, Seen::text},
        {"the impostor at a replaced range", "the user's copy word", "the", copy, Anchor::start,
         Seen::impostor},
        {"other text at a replaced range", "abc word", "the", copy, Anchor::start, Seen::other},
        {"part of the text at a replaced range", "th word", "the", copy, Anchor::start,
         Seen::partOfText},
    };
    for (const Case& c : cases) {
        // Each row calls LandedWords::compare directly on the span and text.
        EXPECT_EQ(LandedWords::compare(c.span, c.text, c.impostor, c.anchor), c.expected) << c.name;
    }
}

// A replacement the caller names is read whole before and after: the part that changed must be
// the dictated text; the impostor there fails it whatever the lengths say.
TEST(LandingVerificationTest, AReplacementIsCheckedByTheWordsThatChanged) {
    using Verdict = Landing::Verdict;
    // replaced is how many characters of before the text took the place of; each row compares the
    // changed part of after with the text and the impostor copy.
    struct Case {
        const char* name;
        QString before, after, text;
        std::int64_t replaced;
        Verdict expected;
    };
    const QString copy = "old copy";
    // Replacing 16 characters ("very long phrase") by "short" lands; "the" over "teh" with the
    // field unchanged is undetectable, while "them" over the same 3 characters should change the
    // length, so an unchanged field is only no sign yet.
    const std::vector<Case> cases{
        {"the text in place of the selection", "fix teh word", "fix the word", "the", 3,
         Verdict::landed},
        {"shorter", "a very long phrase here", "a short here", "short", 16, Verdict::landed},
        {"sharing letters with what it replaced", "one two six", "one two sin", "sin", 3,
         Verdict::landed},
        {"as CRLF", "say x now", "say a\r\nb now", "a\nb", 1, Verdict::landed},
        {"the impostor, as long as the text", "fix abcdefgh word", "fix old copy word", "new text",
         8, Verdict::impostor},
        {"the impostor, another length", "fix teh word", "fix old copy word", "the", 3,
         Verdict::impostor},
        {"other text of the right length", "fix teh word", "fix abc word", "the", 3,
         Verdict::undetectable},
        {"unchanged", "fix teh word", "fix teh word", "the", 3, Verdict::undetectable},
        {"no sign yet", "fix teh word", "fix teh word", "them", 3, Verdict::notSeenYet},
    };
    for (const Case& c : cases) {
        // Called with a fixed bundle and keystroke; only the verdict is compared.
        EXPECT_EQ(verifyReplacementWords(c.text, copy, c.before, c.after, "app", Kind::keystroke,
                                         c.replaced)
                      .verdict,
                  c.expected)
            << c.name;
    }
}

// The reader's own length read, where a reader has none of its own: code points of the value.
TEST(LandingVerificationTest, DefaultLengthReadCountsTheValue) {
    // Overrides only the three value readers, so focusedLength comes from the base class.
    class ValueOnly final : public AXValueReading {
      public:
        std::optional<QString> value;
        std::optional<QString> focusedValue() const override { return value; }
        std::optional<QString> frontmostBundleID() const override { return {}; }
        std::optional<QString> selectedText() const override { return {}; }
    };
    using Length = AXValueReading::TextLength;
    struct Case {
        std::optional<QString> value;
        std::optional<Length> expected;
    };
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt},
        {"", Length{0, -1, false}},
        {QString::fromUtf8("a😀b"), Length{3, -1, false}},
        {QString(3, QChar(0xFFFC)), Length{3, -1, true}},
        {QString::fromUtf8("\uFFFCa"), Length{2, -1, false}},
    };
    for (const Case& c : cases) {
        ValueOnly reader;
        reader.value = c.value;
        EXPECT_EQ(reader.focusedLength(), c.expected) << c.value.value_or("<none>").toStdString();
    }
}

// A blank or very short earlier clipboard can match by chance: a paste over a selection read
// part-way (the selection gone, nothing in its place yet) shows the field's next characters
// where the text goes. Such an impostor is taken only when two reads in a row show the same;
// a longer one is taken at once, as before.
TEST(ChainOrchestratorTest, AShortEarlierClipboardIsTakenForTheImpostorOnlyWhenItStays) {
    const QString bundle = "org.example.Editor";
    const auto impostorPasted = InjectionOutcome::failed(
        {ZemError::Code::injectionFailed, "Your earlier clipboard was pasted instead of the text.",
         "the clipboard's earlier content was pasted (bundle=org.example.Editor)"});
    // before holds the selected "teh" at 4 to 7; partWay reads come before the final value, each
    // with its caret at 4, where the text goes.
    struct Case {
        const char* name;
        QString before;  // "teh" at 4..7 is selected
        QString impostor;
        QString pasted;                               // what the paste puts over the selection
        std::vector<std::optional<QString>> partWay;  // reads before the final one
        InjectionOutcome expected;
    };
    // A part-way read of a blank or one-character clipboard shows, at 4, the field's next
    // character, which can equal the impostor by chance; the chain takes that for the impostor
    // only when two reads in a row agree, so these rows succeed. When the paste really brings the
    // impostor, short or long, the outcome fails.
    const std::vector<Case> cases{
        {"a blank clipboard, read part-way",
         "fix teh word",
         " ",
         "the",
         {"fix  word"},
         InjectionOutcome::succeeded()},
        {"a one-character clipboard, read part-way",
         "fix tehword",
         "w",
         "the",
         {"fix word"},
         InjectionOutcome::succeeded()},
        {"a blank clipboard, part-way on two reads that differ",
         "fix teh word",
         " ",
         "the",
         {"fix  word", "fix  words"},
         InjectionOutcome::succeeded()},
        {"a blank clipboard pasted", "fix teh word", " ", " ", {}, impostorPasted},
        {"a one-character clipboard pasted", "fix teh word", "w", "w", {}, impostorPasted},
        {"a longer clipboard pasted",
         "fix teh word",
         "the user's copy",
         "the user's copy",
         {},
         impostorPasted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.field.bundleID = bundle;
        h.field.value = c.before;
        h.field.object = ":1.5:/org/a11y/atspi/accessible/3";
        h.field.selectionStart = 4;
        h.field.selectionEnd = 7;
        h.field.caret = 7;
        h.overrides = std::make_shared<TableOverrides>(
            std::vector<Kind>{Kind::clipboardPaste, Kind::keystroke});
        auto& paste = h.add(Kind::clipboardPaste, [&](FakeField& f, const QString&) {
            FakeStrategy::types()(f, c.pasted);
            f.pendingReads.assign(c.partWay.begin(), c.partWay.end());
            // Each part-way read gets the caret at 4, the selection start where the pasted text
            // goes.
            f.pendingCarets.assign(c.partWay.size(), 4);
            return std::optional<StrategyRefusal>();
        });
        paste.impostorText = c.impostor;
        auto& keystroke = h.add(Kind::keystroke, FakeStrategy::types());
        const InjectionOutcome outcome = h.make()->inject("the", {});
        EXPECT_EQ(outcome, c.expected);
        // No row moves on to keystroke, and the paste hears the returned verdict once.
        EXPECT_EQ(keystroke.calls, 0);
        EXPECT_EQ(paste.settled, std::vector<InjectionOutcome>{outcome});
    }
}

// A landing check looks for its text where the caret was before its own insertion: another
// dictation typed right after it (a second one, close behind) does not hide it. Where no
// caret was read, the words before the caret decide as before.
TEST(ChainOrchestratorTest, ALaterDictationAfterTheTextDoesNotHideIt) {
    const QString bundle = "org.example.Editor";
    const QString first = "the first dictation";
    const QString later = " and a second one typed right behind it";
    struct Case {
        const char* name;
        QString before;
        std::optional<std::int64_t> caret;  // before the insertion; none: at the end
        Kind kind;
        QString after;
    };
    // In the middle row the caret sits at 6 in "note:  end", between the two spaces, so both
    // dictations go in there and " end" follows them.
    const std::vector<Case> cases{
        {"typed at the end", "note: ", std::nullopt, Kind::keystroke,
         "note: the first dictation and a second one typed right behind it"},
        {"typed in the middle", "note:  end", 6, Kind::keystroke,
         "note: the first dictation and a second one typed right behind it end"},
        {"pasted at the end", "note: ", std::nullopt, Kind::clipboardPaste,
         "note: the first dictation and a second one typed right behind it"},
        {"into an empty field", "", std::nullopt, Kind::keystroke,
         "the first dictation and a second one typed right behind it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.field.bundleID = bundle;
        h.field.value = c.before;
        h.field.caret = c.caret;
        h.field.object = ":1.5:/org/a11y/atspi/accessible/3";
        const Kind other = c.kind == Kind::keystroke ? Kind::clipboardPaste : Kind::keystroke;
        h.overrides = std::make_shared<TableOverrides>(std::vector<Kind>{c.kind, other});
        // The acting strategy types the first dictation and then the later one at once, so the
        // read after it ends with the later text rather than the first.
        auto& acting = h.add(c.kind, [&](FakeField& f, const QString& t) {
            FakeStrategy::types()(f, t);
            FakeStrategy::types()(f, later);
            return std::optional<StrategyRefusal>();
        });
        auto& next = h.add(other, FakeStrategy::types());
        // The check finds the first dictation where the caret was before it, so the call succeeds
        // without moving on.
        EXPECT_EQ(h.make()->inject(first, {}), InjectionOutcome::succeeded());
        EXPECT_EQ(h.field.value, c.after);
        EXPECT_EQ(next.calls, 0);
        EXPECT_EQ(acting.calls, 1);
    }
}

// An application that shows typed keys late (a browser's accessible text can lag over a second
// behind a few hundred keys) is read for longer the longer the typed text: a typed text is
// given up on only once its field stayed quiet for a time that grows with its length. A short
// text is given up on as soon as before.
TEST(ChainOrchestratorTest, ALongTypedTextIsWaitedForLonger) {
    const QString bundle = "org.example.Browser";
    // Builds text of exactly length characters by repeating "word " and cutting it off.
    const auto words = [](qsizetype length) {
        QString text;
        while (text.size() < length) {
            text += QStringLiteral("word ");
        }
        return text.left(length);
    };
    struct Case {
        const char* name;
        qsizetype length;
        // Reads (200 ms apart as the app settles) that still show the field as it was.
        int staleReads;
        InjectionOutcome expected;
    };
    // At a read every 200 ms, 364 characters shown after 8 stale reads and 1,000 after 20 still
    // count as landed, while 5 characters after 8 stale reads are given up on, as is a
    // 364-character text that never shows.
    const std::vector<Case> cases{
        {"364 characters, 1.6 s late", 364, 8, InjectionOutcome::succeeded()},
        {"1,000 characters, 4 s late", 1000, 20, InjectionOutcome::succeeded()},
        {"364 characters that never show", 364, 1000, InjectionOutcome::undetectable(bundle)},
        {"a short text, 1.6 s late", 5, 8, InjectionOutcome::undetectable(bundle)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.field.bundleID = bundle;
        h.field.value = "note: ";
        h.field.object = ":1.5:/org/a11y/atspi/accessible/3";
        auto& keystroke = h.add(Kind::keystroke, [&](FakeField& f, const QString& t) {
            const QString shown = *f.value;
            FakeStrategy::types()(f, t);
            // Queues staleReads copies of the value from before the typing, to answer the chain's
            // next reads.
            f.pendingReads.assign(static_cast<std::size_t>(c.staleReads), shown);
            return std::optional<StrategyRefusal>();
        });
        auto& paste = h.add(Kind::clipboardPaste, FakeStrategy::types());
        EXPECT_EQ(h.make()->inject(words(c.length), {}), c.expected);
        EXPECT_EQ(keystroke.calls, 1);
        EXPECT_EQ(paste.calls, 0);
        if (c.expected.isUndetectable()) {
            // A text that never shows is given up on within at most 40 length reads.
            EXPECT_LE(h.field.lengthReads, 40) << "given up on within 8 s at 200 ms a read";
        }
    }
}

// defaultStrategies returns one new instance of each kind on every call, in the order keystroke,
// paste, set-value.
TEST(DefaultStrategiesTest, OneFreshStrategyPerKindTheChainsCanName) {
    const auto first = ChainOrchestrator::defaultStrategies();
    const auto second = ChainOrchestrator::defaultStrategies();
    ASSERT_EQ(first.size(), 3u);
    std::vector<Kind> kinds;
    for (std::size_t i = 0; i < first.size(); ++i) {
        kinds.push_back(first[i]->kind());
        // Pointers from two calls differ at every position, so no strategy object is shared
        // between callers.
        EXPECT_NE(first[i], second[i]);
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::keystroke, Kind::clipboardPaste,
                                        Kind::accessibilitySetValue}));
    // Set-value stays out of every built-in chain: browsers answer its calls with success
    // and change nothing, so it would leave a "landed" text out of the field.
    for (const auto& [bundle, chain] : ChainOrchestrator::builtInChains().asKeyValueRange()) {
        // Every kind a built-in chain names is fail or a kind defaultStrategies provides, so no
        // built-in chain points at a missing strategy.
        for (const Kind kind : chain) {
            EXPECT_TRUE(kind == Kind::fail ||
                        std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
                << bundle.toStdString();
            EXPECT_NE(kind, Kind::accessibilitySetValue) << bundle.toStdString();
        }
    }
    // The default chain names no set-value either.
    EXPECT_EQ(std::count(ChainOrchestrator::defaultChain().begin(),
                         ChainOrchestrator::defaultChain().end(), Kind::accessibilitySetValue),
              0);
}

}  // namespace
}  // namespace halvoro
