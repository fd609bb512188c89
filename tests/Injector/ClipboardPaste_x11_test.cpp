// The paste through the real chain and the real X clipboard, against peers of ours that
// behave as the applications a paste meets do: a browser that reads the clipboard twice per
// paste key and pastes the second answer, clipboard managers that take the clipboard over,
// the user copying while the paste is under way, and requestors that lie.
#include <gtest/gtest.h>

#include <QString>
#include <atomic>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

#include "InjectionDesktop.h"
#include "Injector/ChainOrchestrator.h"
#include "Injector/ClipboardPasteStrategy.h"
#include "Injector/SystemAXValueReader.h"
#include "Injector/SystemAccessibilityAuthorizer.h"
#include "Injector/SystemKeyEventPoster.h"
#include "Injector/SystemPasteboard.h"
#include "Platform/SyntheticInput.h"
#include "Platform/X11Clipboard.h"
#include "support/TestUtil.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace halvoro {
namespace {

using Kind = InjectionStrategyKind;
using Clock = std::chrono::steady_clock;

class PasteFirst final : public StrategyOverrides {
  public:
    std::optional<std::vector<Kind>> chain(const std::optional<QString>&) const override {
        return std::vector<Kind>{Kind::clipboardPaste, Kind::keystroke, Kind::fail};
    }
};

// The clipboard's text as another client reads it; none when nobody answers within 2 s.
std::optional<QString> clipboardText() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return std::nullopt;
    }
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom property = XInternAtom(display, "TEST_READ", False);
    XConvertSelection(display, clipboard, XInternAtom(display, "UTF8_STRING", False), property,
                      window, CurrentTime);
    XFlush(display);
    std::optional<QString> result;
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < deadline) {
        XEvent event;
        if (XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
            result = QString();
            if (event.xselection.property != None) {
                Atom type = None;
                int format = 0;
                unsigned long count = 0, remaining = 0;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType,
                                       &type, &format, &count, &remaining, &data) == Success &&
                    data) {
                    *result = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                                static_cast<qsizetype>(count));
                    XFree(data);
                }
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return result;
}

class ClipboardPasteTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        QString why;
        desktop_ = test::InjectionDesktop::start(&why);
        if (desktop_) {
            target_ = test::AppTarget::start("browser-like peer", CLIPBOARD_PEER, &why);
            other_ = test::AppTarget::start("another client", CLIPBOARD_PEER, &why);
        }
        if (!desktop_ || !target_ || !other_) {
            skipReason_ = why.toStdString();
        }
    }
    static void TearDownTestSuite() {
        other_.reset();
        target_.reset();
        desktop_.reset();
    }

    void SetUp() override {
        if (!target_ || !other_) {
            GTEST_SKIP() << skipReason_;
        }
        reset();
    }

    static void reset() {
        ASSERT_TRUE(target_->ask("paste double 5", "ok"));
        ASSERT_TRUE(target_->ask("manager none", "ok"));
        ASSERT_TRUE(other_->ask("manager none", "ok"));
        target_->clear();
        other_->clear();
    }

    // The user's clipboard before a dictation: `marker`, held by another client.
    static void userCopied(const QString& marker) {
        ASSERT_TRUE(other_->ask("own " + marker.toUtf8().toBase64(), "owned"));
        ASSERT_TRUE(test::waitUntil([&] { return clipboardText() == marker; }));
    }

    InjectionOutcome dictate(const QString& text) { return dictateInto(*target_, text); }

    InjectionOutcome dictateInto(test::AppTarget& target, const QString& text) {
        desktop_->focus(target);
        auto orchestrator = std::make_shared<ChainOrchestrator>(
            ChainOrchestrator::defaultStrategies(), std::make_shared<PasteFirst>(),
            std::make_shared<SystemAXValueReader>(),
            std::make_shared<SystemAccessibilityAuthorizer>(), 200'000'000,
            [this](const InjectionReport& report) { reported_.push_back(report.strategy); });
        auto result = std::async(std::launch::async,
                                 [orchestrator, text] { return orchestrator->inject(text, {}); });
        test::waitUntil(
            [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            std::chrono::seconds(60));
        return result.get();
    }

    static inline std::unique_ptr<test::InjectionDesktop> desktop_;
    static inline std::unique_ptr<test::AppTarget> target_;
    static inline std::unique_ptr<test::AppTarget> other_;
    static inline std::string skipReason_;
    std::vector<Kind> reported_;
};

const char* describe(const InjectionOutcome& outcome) {
    return outcome.isSucceeded()      ? "succeeded"
           : outcome.isUndetectable() ? "undetectable"
                                      : "failed";
}

// Per case, several dictations with the user's clipboard holding a marker text: the text
// pasted once or not at all, typed only after a paste that cannot have brought it, the marker
// never in the field, and the user's clipboard (or the newer copy they made meanwhile) on
// the clipboard afterwards. The figures go to the output, for the record.
TEST_F(ClipboardPasteTest, APasteMeetsBrowsersManagersAndCopiesAndLandsOnce) {
    const QString text = QStringLiteral(" dictated words here");
    const QString trimmedText = QStringLiteral("dictated words here");
    const QString newer = QStringLiteral("the user's newer copy");
    const QString managers = QStringLiteral("the manager's own text");
    // Whether ours is typed after the paste: a clipboard that changes hands before the
    // application's first read is typed after what it pasted, unless a fetch of ours came
    // first. Where that is a race between the copier and the application's read, either is
    // right (AClipboardThatChangedHandsBeforeTheReadsWereOverLosesNoDictation orders them).
    enum class Typed { no, either };
    struct Case {
        const char* name;
        QByteArray targetPaste;
        QByteArray otherManager;
        QByteArray copier;  // "target" or "other"
        int copyAfterMs;
        // What the field shows once, and what the clipboard holds afterwards.
        QString landed, clipboard;
        Typed typed = Typed::no;
    };
    const QString marker = QStringLiteral("user marker text");
    const std::vector<Case> cases{
        {"two reads a few ms apart", "paste double 5", "", "", 0, text, marker},
        {"two reads 500 ms apart", "paste double 500", "", "", 0, text, marker},
        {"one read", "paste single", "", "", 0, text, marker},
        {"a manager takes it over with our text", "paste double 5", "manager same", "", 0, text,
         marker},
        {"a manager takes it over trimmed", "paste double 5", "manager trimmed", "", 0, trimmedText,
         marker},
        {"a manager takes it over with other text", "paste double 5", "manager other", "", 0,
         managers, managers, Typed::either},
        {"a manager looks every 500 ms", "paste double 5", "manager same 500", "", 0, text, marker},
        {"the focused client copies at once", "paste double 5", "", "target", 0, newer, newer,
         Typed::either},
        {"the focused client copies at 200 ms", "paste double 5", "", "target", 200, text, newer},
        {"another client copies at once", "paste double 5", "", "other", 0, newer, newer,
         Typed::either},
        {"another client copies at 200 ms", "paste double 5", "", "other", 200, text, newer},
    };
    constexpr int kDictations = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int once = 0, twice = 0, markerInField = 0, back = 0, typedAfter = 0;
        QStringList outcomes;
        for (int i = 0; i < kDictations; ++i) {
            reset();
            userCopied(marker);
            ASSERT_TRUE(target_->ask(c.targetPaste, "ok"));
            if (!c.otherManager.isEmpty()) {
                ASSERT_TRUE(other_->ask(c.otherManager, "ok"));
            }
            if (!c.copier.isEmpty()) {
                test::AppTarget& copier = c.copier == "target" ? *target_ : *other_;
                ASSERT_TRUE(copier.ask("copyafter " + QByteArray::number(c.copyAfterMs) + " " +
                                           newer.toUtf8().toBase64(),
                                       "ok"));
            }
            reported_.clear();
            const InjectionOutcome outcome = dictate(text);
            outcomes << describe(outcome);
            test::spin(std::chrono::milliseconds(1500));  // a late paste or restore shows by now
            const QString field = target_->text();
            const int count = field.count(c.landed);
            const int keyed = std::count(reported_.begin(), reported_.end(), Kind::keystroke);
            once += count == 1 ? 1 : 0;
            twice += count > 1 || field.count(trimmedText) > 1 ? 1 : 0;
            markerInField += field.contains(marker) ? 1 : 0;
            typedAfter += keyed;
            if (keyed > 0) {
                EXPECT_EQ(field, c.landed + text) << "ours typed once, after what was pasted";
            }
            back += clipboardText() == c.clipboard ? 1 : 0;
            EXPECT_FALSE(outcome.isFailed()) << "field: " << field.toStdString();
        }
        ASSERT_TRUE(other_->ask("manager none", "ok"));
        std::cerr << "[figures] " << c.name << ": dictations " << kDictations << ", once " << once
                  << ", twice " << twice << ", user's clipboard in the field " << markerInField
                  << ", typed after the paste " << typedAfter << ", clipboard back " << back
                  << ", outcomes " << outcomes.join(' ').toStdString() << "\n";
        EXPECT_EQ(once, kDictations);
        EXPECT_EQ(twice, 0);
        EXPECT_EQ(markerInField, 0);
        if (c.typed == Typed::no) {
            EXPECT_EQ(typedAfter, 0);
        }
        EXPECT_EQ(back, kDictations);
    }
}

// A field that shows its text and reads the clipboard twice per paste key: the dictation is
// verified by its own words, and the user's clipboard comes back once they are seen.
TEST_F(ClipboardPasteTest, AReadableFieldThatReadsTwiceIsVerified) {
    test::AppTarget& qt = desktop_->qtTarget();
    const QString text = QStringLiteral("dictated into a readable field");
    const QString marker = QStringLiteral("user marker text");
    for (const int gapMs : {5, 500}) {
        SCOPED_TRACE(gapMs);
        int once = 0, twice = 0, markerInField = 0, back = 0, typedAfter = 0;
        QStringList outcomes;
        constexpr int kDictations = 3;
        for (int i = 0; i < kDictations; ++i) {
            qt.clear();
            userCopied(marker);
            ASSERT_TRUE(qt.ask("readtwice " + QByteArray::number(gapMs), "twice"));
            reported_.clear();
            const InjectionOutcome outcome = dictateInto(qt, text);
            outcomes << describe(outcome);
            test::spin(std::chrono::milliseconds(1500));
            const QString field = qt.text();
            once += field.count(text) == 1 ? 1 : 0;
            twice += field.count(text) > 1 ? 1 : 0;
            markerInField += field.contains(marker) ? 1 : 0;
            typedAfter += std::count(reported_.begin(), reported_.end(), Kind::keystroke);
            back += clipboardText() == marker ? 1 : 0;
            EXPECT_TRUE(outcome.isSucceeded()) << describe(outcome) << " " << field.toStdString();
        }
        std::cerr << "[figures] readable field, two reads " << gapMs << " ms apart: dictations "
                  << kDictations << ", once " << once << ", twice " << twice
                  << ", user's clipboard in the field " << markerInField
                  << ", typed after the paste " << typedAfter << ", clipboard back " << back
                  << ", outcomes " << outcomes.join(' ').toStdString() << "\n";
        EXPECT_EQ(once, kDictations);
        EXPECT_EQ(twice, 0);
        EXPECT_EQ(markerInField, 0);
        EXPECT_EQ(typedAfter, 0);
        EXPECT_EQ(back, kDictations);
    }
    qt.clear();
}

// --- A clipboard that changed hands before the application's reads were over ---

// The clipboard's owner, as the server names it.
unsigned long clipboardOwner() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return 0;
    }
    const Window window = XGetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False));
    XCloseDisplay(display);
    return window;
}

// One dictation through the real chain (paste, then keystrokes) into the focused `target`;
// with `copier`, the paste key waits until that client took the clipboard, so that its copy
// comes before the application's first read. Reports go to `reported`.
InjectionOutcome dictateAfterCopy(test::InjectionDesktop& desktop, test::AppTarget& target,
                                  const QString& text, test::AppTarget* copier,
                                  std::vector<Kind>& reported) {
    desktop.focus(target);
    std::vector<std::shared_ptr<InjectionStrategy>> strategies =
        ChainOrchestrator::defaultStrategies();
    const unsigned long copierWindow = copier ? copier->window() : 0;
    for (auto& strategy : strategies) {
        if (strategy->kind() == Kind::clipboardPaste) {
            strategy = std::make_shared<ClipboardPasteStrategy>(
                std::make_shared<SystemPasteboard>(), ClipboardPasteStrategy::kFetchDeadlineNs,
                [copierWindow] {
                    const auto deadline = Clock::now() + std::chrono::seconds(5);
                    while (copierWindow != 0 && clipboardOwner() != copierWindow &&
                           Clock::now() < deadline) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                    return postPasteShortcut();
                });
        }
    }
    auto orchestrator = std::make_shared<ChainOrchestrator>(
        strategies, std::make_shared<PasteFirst>(), std::make_shared<SystemAXValueReader>(),
        std::make_shared<SystemAccessibilityAuthorizer>(), 200'000'000,
        [&reported](const InjectionReport& report) { reported.push_back(report.strategy); });
    auto result = std::async(std::launch::async,
                             [orchestrator, text] { return orchestrator->inject(text, {}); });
    test::waitUntil(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        std::chrono::seconds(60));
    return result.get();
}

// A clipboard that changed hands before the application's reads were over: another client
// copying right after our write, or a clipboard manager taking our text over between the
// application's two reads. Where no paste can bring the words any more they are typed, once;
// where one still may, nothing is typed. The newer copy stays in the field and on the
// clipboard. The figures go to the output, for the record.
TEST_F(ClipboardPasteTest, AClipboardThatChangedHandsBeforeTheReadsWereOverLosesNoDictation) {
    const QString text = QStringLiteral(" dictated words here");
    const QString trimmedText = QStringLiteral("dictated words here");
    const QString marker = QStringLiteral("user marker text");
    const QString newer = QStringLiteral("the user's newer copy");
    test::AppTarget& qt = desktop_->qtTarget();
    struct Case {
        const char* name;
        test::AppTarget* target;
        QByteArray paste, pasteAnswer;  // how the target reads the clipboard on a paste key
        QString copy;                   // another client's copy at 0 ms; empty: none
        QByteArray manager;             // the other client as a clipboard manager; empty: none
        // The field afterwards, whether ours was typed, and the clipboard afterwards.
        QString field;
        bool typed;
        QString clipboard;
    };
    const std::vector<Case> cases{
        {"a readable field, reads 5 ms apart, another client copies at 0 ms", &qt, "readtwice 5",
         "twice", newer, "", newer + text, true, newer},
        {"a readable field, reads 500 ms apart, another client copies at 0 ms", &qt,
         "readtwice 500", "twice", newer, "", newer + text, true, newer},
        {"a readable field, the copy at 0 ms is the user's earlier clipboard", &qt, "readtwice 5",
         "twice", marker, "", marker + text, true, marker},
        {"an unreadable browser-like field, another client copies at 0 ms", target_.get(),
         "paste double 5", "ok", newer, "", newer + text, true, newer},
        {"a manager takes our text over trimmed between the reads; the second pastes nothing", &qt,
         "readtwice 500 strict", "twice", "", "manager trimmed 0 200", text, true, marker},
        {"a manager takes our text over trimmed between the reads; pasted 800 ms late", &qt,
         "readtwice 800", "twice", "", "manager trimmed 0 200", trimmedText, false, marker},
        {"a manager takes our text over trimmed before a first read 1.5 s late", &qt,
         "slowpaste 1500", "slow", "", "manager trimmed", trimmedText, false, marker},
    };
    constexpr int kDictations = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int once = 0, twice = 0, markerInField = 0, verified = 0, back = 0, typed = 0;
        QStringList outcomes;
        for (int i = 0; i < kDictations; ++i) {
            reset();
            qt.clear();
            userCopied(marker);
            ASSERT_TRUE(c.target->ask(c.paste, c.pasteAnswer));
            if (!c.copy.isEmpty()) {
                ASSERT_TRUE(other_->ask("copyafter 0 " + c.copy.toUtf8().toBase64(), "ok"));
            }
            if (!c.manager.isEmpty()) {
                ASSERT_TRUE(other_->ask(c.manager, "ok"));
            }
            reported_.clear();
            const InjectionOutcome outcome = dictateAfterCopy(
                *desktop_, *c.target, text, c.copy.isEmpty() ? nullptr : other_.get(), reported_);
            outcomes << describe(outcome);
            test::spin(std::chrono::milliseconds(2000));  // a late paste or restore shows by now
            ASSERT_TRUE(other_->ask("manager none", "ok"));
            const QString field = c.target->text();
            const int ours = field.count(trimmedText);
            once += field == c.field ? 1 : 0;
            twice += ours > 1 ? 1 : 0;
            markerInField += c.copy != marker && field.contains(marker) ? 1 : 0;
            verified += outcome.isSucceeded() ? 1 : 0;
            const bool keyed = std::count(reported_.begin(), reported_.end(), Kind::keystroke) > 0;
            typed += keyed ? 1 : 0;
            back += clipboardText() == c.clipboard ? 1 : 0;
            EXPECT_EQ(field.toStdString(), c.field.toStdString());
            EXPECT_EQ(keyed, c.typed);
            EXPECT_LE(reported_.size(), 1U) << "one report per dictation";
            EXPECT_FALSE(outcome.isFailed()) << "field: " << field.toStdString();
        }
        std::cerr << "[figures] " << c.name << ": dictations " << kDictations << ", once " << once
                  << ", twice " << twice << ", user's clipboard in the field " << markerInField
                  << ", verified " << verified << ", typed " << typed << ", clipboard back " << back
                  << ", outcomes " << outcomes.join(' ').toStdString() << "\n";
        EXPECT_EQ(once, kDictations);
        EXPECT_EQ(twice, 0);
        EXPECT_EQ(markerInField, 0);
        EXPECT_EQ(back, kDictations);
    }
    qt.clear();
}

// A clipboard manager that copies our text at once and takes the clipboard over with it
// trimmed a few ms later, while the application reads twice a few ms apart and pastes
// nothing when the owner changed between its reads: the paste key waits for the takeover, so
// both reads go to the manager's copy, which counts as ours. Each dictation lands once and
// the user's clipboard comes back.
TEST_F(ClipboardPasteTest, AManagerTakingOurTextOverJustAfterItsCopyLosesNoDictation) {
    const QString text = QStringLiteral(" dictated words here");
    const QString trimmedText = QStringLiteral("dictated words here");
    const QString marker = QStringLiteral("user marker text");
    test::AppTarget& qt = desktop_->qtTarget();
    constexpr int kDictations = 5;
    int once = 0, twice = 0, markerInField = 0, verified = 0, back = 0;
    QStringList outcomes;
    for (int i = 0; i < kDictations; ++i) {
        reset();
        qt.clear();
        userCopied(marker);
        ASSERT_TRUE(qt.ask("readtwice 10 strict", "twice"));
        ASSERT_TRUE(other_->ask("manager trimmed 0 0 5", "ok"));
        reported_.clear();
        const InjectionOutcome outcome = dictateAfterCopy(*desktop_, qt, text, nullptr, reported_);
        outcomes << describe(outcome);
        test::spin(std::chrono::milliseconds(2000));  // a late paste or restore shows by now
        ASSERT_TRUE(other_->ask("manager none", "ok"));
        const QString field = qt.text();
        once += field.count(trimmedText) == 1 ? 1 : 0;
        twice += field.count(trimmedText) > 1 ? 1 : 0;
        markerInField += field.contains(marker) ? 1 : 0;
        verified += outcome.isSucceeded() ? 1 : 0;
        back += clipboardText() == marker ? 1 : 0;
        EXPECT_EQ(field.count(trimmedText), 1) << "field: " << field.toStdString();
        EXPECT_FALSE(field.contains(marker)) << "field: " << field.toStdString();
        EXPECT_EQ(clipboardText(), marker);
    }
    std::cerr << "[figures] a manager taking our text over trimmed 5 ms after its copy: "
              << "dictations " << kDictations << ", once " << once << ", twice " << twice
              << ", user's clipboard in the field " << markerInField << ", verified " << verified
              << ", clipboard back " << back << ", outcomes " << outcomes.join(' ').toStdString()
              << "\n";
    qt.clear();
}

unsigned long rootWindow() {
    Display* display = XOpenDisplay(nullptr);
    const unsigned long root = DefaultRootWindow(display);
    XCloseDisplay(display);
    return root;
}

// Requests that no application made for a paste: forged in the server's name (naming the
// focused window, no window, or the root), or from a window gone before the answer. None is
// the paste: the key went nowhere, so the clipboard comes back and the chain may go on.
TEST_F(ClipboardPasteTest, ForgedAndDeadRequestsAreNoPaste) {
    const QString marker = QStringLiteral("user marker text");
    struct Case {
        const char* name;
        test::AppTarget* from;
        QByteArray request, answer;
    };
    const std::vector<Case> cases{
        {"forged, naming the focused window", other_.get(),
         "forge " + QByteArray::number(static_cast<qulonglong>(target_->window())), "forged"},
        {"forged, naming no window", other_.get(), "forge 0", "forged"},
        {"forged, naming the root", other_.get(),
         "forge " + QByteArray::number(static_cast<qulonglong>(rootWindow())), "forged"},
        {"from a window of the focused client destroyed at once", target_.get(), "dead", "dead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        userCopied(marker);
        ASSERT_TRUE(target_->ask("paste none", "ok"));
        desktop_->focus(*target_);
        std::atomic<bool> keyed{false};
        ClipboardPasteStrategy strategy(std::make_shared<SystemPasteboard>(), 1'500'000'000, [&] {
            keyed = true;
            return true;
        });
        auto result = std::async(std::launch::async,
                                 [&strategy] { return strategy.inject("dictated words", {}); });
        ASSERT_TRUE(test::waitUntil([&] { return keyed.load(); }));
        ASSERT_TRUE(c.from->ask(c.request, c.answer));
        test::waitUntil(
            [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            std::chrono::seconds(10));
        const auto refusal = result.get();
        ASSERT_TRUE(refusal) << "a request nobody made for a paste is no paste";
        EXPECT_EQ(refusal->debugDetail,
                  "the application did not fetch the pasted text within 1500 ms");
        EXPECT_TRUE(test::waitUntil([&] { return clipboardText() == marker; }));
    }
}

// A MULTIPLE request of a million pairs of atoms that do not exist is answered in a bounded
// time: the clipboard thread answers the next call at once, and the next paste lands once
// with the user's clipboard back.
TEST_F(ClipboardPasteTest, AMultipleFloodDoesNotHoldTheClipboard) {
    const QString marker = QStringLiteral("user marker text");
    auto clipboard = X11Clipboard::shared();
    ASSERT_TRUE(clipboard);
    ASSERT_TRUE(clipboard->write({{QStringLiteral("UTF8_STRING"), "ours"}}));
    const auto asked = other_->ask("multiple 1000000", "asked");
    ASSERT_TRUE(asked);
    EXPECT_EQ(*asked, "asked 0 errors");
    const auto began = Clock::now();
    EXPECT_NE(clipboard->changeCount(), -1);
    EXPECT_LT(Clock::now() - began, std::chrono::seconds(2));

    userCopied(marker);
    const QString text = QStringLiteral(" dictated words here");
    EXPECT_TRUE(dictate(text).isUndetectable());
    EXPECT_EQ(target_->text(), text);
    EXPECT_TRUE(test::waitUntil([&] { return clipboardText() == marker; }));
}

// The clipboard thread held (by a requestor that keeps it busy): a paste whose write it did
// not take in time sends no key, and the write never happens late; a restore queued behind
// the hold is decided when the thread gets to it, by who owns the clipboard then.
TEST_F(ClipboardPasteTest, AHeldClipboardThreadNeitherWritesLateNorLosesTheUsersClipboard) {
    const QString marker = QStringLiteral("user marker text");
    const QString newer = QStringLiteral("the user's newer copy");
    auto clipboard = X11Clipboard::shared();
    ASSERT_TRUE(clipboard);

    {
        SCOPED_TRACE("held before the write");
        userCopied(marker);
        clipboard->stall(std::chrono::milliseconds(6500));
        const QString text = QStringLiteral("typed instead");
        const InjectionOutcome outcome = dictate(text);
        EXPECT_FALSE(outcome.isFailed());
        EXPECT_EQ(reported_, std::vector<Kind>{Kind::keystroke}) << "the paste refused, typed";
        EXPECT_TRUE(target_->waitForText(text)) << target_->text().toStdString();
        test::spin(std::chrono::milliseconds(2000));  // past the hold
        EXPECT_EQ(target_->text(), text);
        EXPECT_EQ(clipboardText(), marker) << "the withdrawn write never ran";
    }
    struct Case {
        const char* name;
        bool userCopies;
        QString after;
    };
    for (const Case& c : {Case{"held during the restore", false, marker},
                          Case{"held while the user copies", true, newer}}) {
        SCOPED_TRACE(c.name);
        reset();
        userCopied(marker);
        desktop_->focus(*target_);
        ClipboardPasteStrategy strategy(std::make_shared<SystemPasteboard>(),
                                        ClipboardPasteStrategy::kFetchDeadlineNs,
                                        postPasteShortcut);
        ASSERT_EQ(strategy.inject("dictated words", {}), std::nullopt);
        ASSERT_TRUE(target_->waitForText("dictated words"));
        clipboard->stall(std::chrono::milliseconds(1500));
        if (c.userCopies) {
            ASSERT_TRUE(other_->ask("own " + newer.toUtf8().toBase64(), "owned"));
        }
        std::stop_source stop;
        stop.request_stop();
        strategy.settle(InjectionOutcome::undetectable(std::nullopt), stop.get_token());
        test::spin(std::chrono::milliseconds(2500));
        EXPECT_EQ(clipboardText(), c.after);
    }
}

// At quit, what we own goes to the desktop's clipboard manager, which then holds it; without
// a manager nothing is waited for.
TEST_F(ClipboardPasteTest, AtQuitTheClipboardGoesToTheManager) {
    auto clipboard = X11Clipboard::shared();
    ASSERT_TRUE(clipboard);
    {
        QString why;
        auto manager = test::AppTarget::start("clipboard manager", CLIPBOARD_PEER, &why);
        ASSERT_TRUE(manager) << why.toStdString();
        ASSERT_TRUE(manager->ask("savemanager", "ok"));
        ASSERT_TRUE(clipboard->write({{QStringLiteral("UTF8_STRING"), "kept at quit"}}));
        EXPECT_TRUE(clipboard->handOverToManager(std::chrono::seconds(2)));
        EXPECT_TRUE(manager->ask(
            "owner", "owner " + QByteArray::number(static_cast<qulonglong>(manager->window()))));
        EXPECT_EQ(clipboardText(), QStringLiteral("kept at quit"));
    }
    // The manager's process ends on its own time once its input is closed.
    ASSERT_TRUE(test::waitUntil([] {
        Display* display = XOpenDisplay(nullptr);
        const Window owner =
            XGetSelectionOwner(display, XInternAtom(display, "CLIPBOARD_MANAGER", False));
        XCloseDisplay(display);
        return owner == None;
    }));
    ASSERT_TRUE(clipboard->write({{QStringLiteral("UTF8_STRING"), "no manager"}}));
    const auto began = Clock::now();
    EXPECT_FALSE(clipboard->handOverToManager(std::chrono::seconds(2)));
    EXPECT_LT(Clock::now() - began, std::chrono::milliseconds(500));
}

// Hostile clients and the saved clipboard's types.

// One target as another client reads it: the name of its type, its format and its data (for
// format 16 as shorts, for format 32 as the longs Xlib hands out). An incremental transfer is
// read whole. None when the owner refused or did not answer within `bound`.
struct Served {
    QString type;
    int format = 0;
    QByteArray data;
    bool operator==(const Served&) const = default;
};

void PrintTo(const Served& served, std::ostream* out) {
    *out << served.type.toStdString() << "/" << served.format << " "
         << served.data.toHex().toStdString();
}

std::optional<Served> readTarget(const char* target,
                                 std::chrono::milliseconds bound = std::chrono::seconds(5)) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return std::nullopt;
    }
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    const Atom property = XInternAtom(display, "TEST_READ", False);
    const Atom incr = XInternAtom(display, "INCR", False);
    XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False),
                      XInternAtom(display, target, False), property, window, CurrentTime);
    XFlush(display);
    const auto deadline = Clock::now() + bound;
    const auto next = [&](int type, XEvent* event) {
        while (Clock::now() < deadline) {
            if (XCheckTypedWindowEvent(display, window, type, event)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    const auto take = [&](Served* into) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 1 << 24, True, AnyPropertyType, &type,
                               &format, &count, &remaining, &data) != Success) {
            return false;
        }
        if (data) {
            const qsizetype unit = format == 32   ? qsizetype{sizeof(long)}
                                   : format == 16 ? qsizetype{sizeof(short)}
                                                  : 1;
            into->data.append(reinterpret_cast<const char*>(data),
                              static_cast<qsizetype>(count) * unit);
            XFree(data);
        }
        char* name = type != None ? XGetAtomName(display, type) : nullptr;
        into->type = name ? QString::fromUtf8(name) : QString();
        if (name) {
            XFree(name);
        }
        into->format = format;
        return type != incr;
    };
    std::optional<Served> result;
    XEvent event;
    if (next(SelectionNotify, &event) && event.xselection.property != None) {
        while (XCheckTypedWindowEvent(display, window, PropertyNotify, &event)) {
        }
        Served served;
        if (take(&served)) {
            result = served;
        } else {
            // Incremental: each piece arrives as a new value; an empty one ends it.
            served.data.clear();
            while (next(PropertyNotify, &event)) {
                if (event.xproperty.state != PropertyNewValue) {
                    continue;
                }
                Served piece;
                take(&piece);
                if (piece.data.isEmpty()) {
                    served.type = piece.type;
                    served.format = piece.format;
                    result = served;
                    break;
                }
                served.data.append(piece.data);
            }
        }
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return result;
}

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// When the restore after a paste was decided: the strategy says so in its log, from the
// clipboard's thread.
class RestoreLogWatch {
  public:
    RestoreLogWatch() { previous_ = qInstallMessageHandler(&RestoreLogWatch::handle); }
    ~RestoreLogWatch() { qInstallMessageHandler(previous_); }
    RestoreLogWatch(const RestoreLogWatch&) = delete;
    RestoreLogWatch& operator=(const RestoreLogWatch&) = delete;

    std::optional<std::pair<Clock::time_point, QString>> decided() const {
        std::lock_guard lock(mutex_);
        return decided_;
    }

  private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.startsWith(QLatin1String("clipboard ")) &&
            !text.startsWith(QLatin1String("clipboard changed hands"))) {
            std::lock_guard lock(mutex_);
            if (!decided_) {
                decided_.emplace(Clock::now(), text);
            }
        }
        if (previous_) {
            previous_(type, context, text);
        }
    }
    static inline std::mutex mutex_;
    static inline std::optional<std::pair<Clock::time_point, QString>> decided_;
    static inline QtMessageHandler previous_ = nullptr;
};

// Another client sends us a SelectionClear of its own making while the server still names us
// the owner: during a paste (between the application's two reads) and after the user's
// clipboard was put back. We still own what we wrote: the text lands once and the user's
// clipboard comes back, and stays.
TEST_F(ClipboardPasteTest, AForgedSelectionClearLosesNeitherTheTextNorTheUsersClipboard) {
    const QString marker = QStringLiteral("user marker text");
    const QString text = QStringLiteral(" dictated words here");
    {
        SCOPED_TRACE("during a paste");
        reset();
        userCopied(marker);
        ASSERT_TRUE(target_->ask("paste double 500", "ok"));
        ASSERT_TRUE(other_->ask("clearafter 100", "ok"));
        const InjectionOutcome outcome = dictate(text);
        test::spin(std::chrono::milliseconds(1500));
        const QString field = target_->text();
        const bool back = test::waitUntil([&] { return clipboardText() == marker; });
        std::cerr << "[figures] forged SelectionClear during a paste: outcome " << describe(outcome)
                  << ", text in the field " << field.count(text) << " times, clipboard back "
                  << back << "\n";
        EXPECT_EQ(field, text);
        EXPECT_FALSE(outcome.isFailed());
        EXPECT_TRUE(back);
    }
    {
        SCOPED_TRACE("after a restore");
        reset();
        userCopied(marker);
        dictate(text);
        test::spin(std::chrono::milliseconds(1500));
        ASSERT_TRUE(test::waitUntil([&] { return clipboardText() == marker; }));
        ASSERT_TRUE(other_->ask("forgeclear", "forgedclear"));
        test::spin(std::chrono::milliseconds(300));
        const auto afterClear = clipboardText();
        std::cerr << "[figures] forged SelectionClear after a restore: clipboard "
                  << (afterClear ? afterClear->toStdString() : "<no answer>") << "\n";
        EXPECT_EQ(afterClear, marker);
        // And the next paste still tells the user's clipboard from ours.
        target_->clear();
        EXPECT_FALSE(dictate(text).isFailed());
        test::spin(std::chrono::milliseconds(1500));
        EXPECT_EQ(target_->text(), text);
        EXPECT_TRUE(test::waitUntil([&] { return clipboardText() == marker; }));
    }
}

// 1,000 MULTIPLE requests, three times, each asking for 256 incremental transfers of the 2 MiB
// we own, from a requestor that never reads them: what the attack costs stays bounded, and a
// reader that does read still gets the content whole.
TEST_F(ClipboardPasteTest, MultipleRequestsForIncrementalTransfersCostBoundedMemory) {
    auto clipboard = X11Clipboard::shared();
    ASSERT_TRUE(clipboard);
    const QByteArray big(2 * 1024 * 1024, 'x');
    ASSERT_TRUE(clipboard->write({{QStringLiteral("UTF8_STRING"), big}}));
    ASSERT_NE(clipboard->changeCount(), -1);
    const long before = residentKb();
    long peak = before;
    const auto began = Clock::now();
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(other_->ask("multipleincr 1000", "asked"));
        ASSERT_TRUE(test::waitUntil([&] { return clipboard->changeCount() != -1; },
                                    std::chrono::seconds(60)));
        peak = std::max(peak, residentKb());
    }
    const auto answered = Clock::now() - began;
    const auto readBegan = Clock::now();
    const auto read = readTarget("UTF8_STRING", std::chrono::seconds(20));
    const auto readIn = Clock::now() - readBegan;
    std::cerr << "[figures] 3 x 1,000 MULTIPLE requests for incremental transfers of 2 MiB: "
              << "resident " << before / 1024 << " -> " << peak / 1024 << " MiB (+"
              << (peak - before) / 1024 << "), all answered in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(answered).count()
              << " ms; a reader then got " << (read ? read->data.size() : -1) << " bytes in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(readIn).count() << " ms\n";
    EXPECT_LT(peak - before, 40 * 1024) << "kB";
    ASSERT_TRUE(read);
    EXPECT_EQ(read->data, big);
}

// 100,000 MULTIPLE requests sent while a paste waits for its restore: the restore is decided
// at once all the same, the text lands once, and the user's clipboard comes back.
TEST_F(ClipboardPasteTest, AMultipleFloodDuringAPasteDoesNotDelayTheRestore) {
    const QString marker = QStringLiteral("user marker text");
    const QString text = QStringLiteral("dictated words");
    userCopied(marker);
    desktop_->focus(*target_);
    ClipboardPasteStrategy strategy(std::make_shared<SystemPasteboard>(),
                                    ClipboardPasteStrategy::kFetchDeadlineNs, postPasteShortcut);
    ASSERT_EQ(strategy.inject(text, {}), std::nullopt);
    ASSERT_TRUE(target_->waitForText(text));
    const long before = residentKb();
    ASSERT_TRUE(other_->ask("multipleflood 100000", "asked"));
    RestoreLogWatch log;
    std::stop_source stop;
    stop.request_stop();
    const auto asked = Clock::now();
    strategy.settle(InjectionOutcome::undetectable(std::nullopt), stop.get_token());
    test::waitUntil([&] { return log.decided().has_value(); }, std::chrono::seconds(60));
    const auto decided = log.decided();
    const bool back =
        test::waitUntil([&] { return clipboardText() == marker; }, std::chrono::seconds(60));
    const auto backIn = Clock::now() - asked;
    const long after = residentKb();
    const auto ms = [](auto d) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    };
    std::cerr << "[figures] 100,000 MULTIPLE requests during a paste: restore decided "
              << (decided ? std::to_string(ms(decided->first - asked)) + " ms" : "never")
              << " after settle asked (" << (decided ? decided->second.toStdString() : "")
              << "), clipboard back " << back << " after " << ms(backIn) << " ms, resident "
              << before / 1024 << " -> " << after / 1024 << " MiB\n";
    ASSERT_TRUE(decided);
    EXPECT_LT(decided->first - asked, std::chrono::milliseconds(2500));
    EXPECT_TRUE(decided->second.startsWith(QLatin1String("clipboard put back")));
    EXPECT_TRUE(back);
    EXPECT_EQ(target_->text(), text);
}

// A clipboard whose targets are of formats 8, 16 and 32, with types other than their names
// (TEXT served as STRING): after a paste each comes back as its owner served it.
TEST_F(ClipboardPasteTest, TargetsOfEachFormatComeBackWithTheirTypes) {
    ASSERT_TRUE(other_->ask("owntyped", "owned"));
    ASSERT_TRUE(test::waitUntil([&] { return clipboardText() == QStringLiteral("typed text"); }));
    const char* const names[] = {"UTF8_STRING", "TEXT", "application/x-peer-words",
                                 "application/x-peer-longs"};
    std::map<std::string, std::optional<Served>> served;
    for (const char* name : names) {
        served[name] = readTarget(name);
        ASSERT_TRUE(served[name]) << name;
    }
    ASSERT_EQ(served["TEXT"]->type, QStringLiteral("STRING"));
    ASSERT_EQ(served["application/x-peer-words"]->format, 16);
    ASSERT_EQ(served["application/x-peer-longs"]->format, 32);

    EXPECT_FALSE(dictate(QStringLiteral(" dictated words here")).isFailed());
    test::spin(std::chrono::milliseconds(1500));
    ASSERT_TRUE(test::waitUntil([&] { return clipboardText() == QStringLiteral("typed text"); }));
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const auto back = readTarget(name);
        std::cerr << "[figures] " << name << " after the restore: "
                  << (back ? back->type.toStdString() + "/" + std::to_string(back->format)
                           : std::string("refused"))
                  << "\n";
        EXPECT_EQ(back, served[name]);
    }
}

// Another client fetching the pasted text a thousand times between the application's two
// reads: the application's first fetch is still known, so the hold lasts until its second
// read and the user's clipboard comes back after it, not in its place.
TEST_F(ClipboardPasteTest, OtherClientsFetchesDoNotHideTheApplications) {
    const QString marker = QStringLiteral("user marker text");
    const QString text = QStringLiteral(" dictated words here");
    userCopied(marker);
    ASSERT_TRUE(target_->ask("paste double 700", "ok"));
    ASSERT_TRUE(other_->ask("fetchesafter 50 1000", "ok"));
    const InjectionOutcome outcome = dictate(text);
    test::spin(std::chrono::milliseconds(1500));
    const QString field = target_->text();
    std::cerr << "[figures] 1,000 fetches by another client between two reads: outcome "
              << describe(outcome) << ", field \"" << field.toStdString() << "\"\n";
    EXPECT_EQ(field, text);
    EXPECT_TRUE(test::waitUntil([&] { return clipboardText() == marker; }));
}

// --- A paste's hold through a cancel, and at quit ---

// A dictation into `target` on a thread of its own; `keyed` is set once its paste key is out.
std::future<InjectionOutcome> startDictation(test::InjectionDesktop& desktop,
                                             test::AppTarget& target, const QString& text,
                                             InjectionStop stop, std::atomic<bool>& keyed) {
    desktop.focus(target);
    std::vector<std::shared_ptr<InjectionStrategy>> strategies{
        std::make_shared<ClipboardPasteStrategy>(
            std::make_shared<SystemPasteboard>(), ClipboardPasteStrategy::kFetchDeadlineNs,
            [&keyed] {
                const bool sent = postPasteShortcut();
                keyed = true;
                return sent;
            },
            pasteShortcutRefusal),
        ChainOrchestrator::defaultStrategies().front()};
    auto orchestrator = std::make_shared<ChainOrchestrator>(
        std::move(strategies), std::make_shared<PasteFirst>(),
        std::make_shared<SystemAXValueReader>(), std::make_shared<SystemAccessibilityAuthorizer>(),
        200'000'000);
    return std::async(std::launch::async,
                      [orchestrator, text, stop] { return orchestrator->inject(text, stop); });
}

bool finished(std::future<InjectionOutcome>& result) {
    return test::waitUntil(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        std::chrono::seconds(60));
}

// A new dictation's start cancels the one whose paste the browser-like peer is reading, 500 ms
// between its two reads: the cancel sends nothing more, but the clipboard stays ours until the
// second read, so ours is what the field gets, and the user's comes back afterwards. A next
// dictation started at once waits for that and lands after it.
TEST_F(ClipboardPasteTest, ANewDictationsCancelLeavesThePasteItsHold) {
    const QString marker = QStringLiteral("user marker text");
    const QString first = QStringLiteral(" first dictation");
    const QString next = QStringLiteral(" next dictation");
    for (const bool nextFollows : {false, true}) {
        const char* name = nextFollows ? "next dictation at once" : "no next dictation";
        SCOPED_TRACE(name);
        int once = 0, twice = 0, nextOnce = 0, markerInField = 0, back = 0;
        QStringList outcomes;
        constexpr int kDictations = 3;
        for (int i = 0; i < kDictations; ++i) {
            reset();
            userCopied(marker);
            ASSERT_TRUE(target_->ask("paste double 500", "ok"));
            std::stop_source cancel, nextCancel, quit;
            std::atomic<bool> keyed{false}, nextKeyed{false};
            auto cancelled = startDictation(*desktop_, *target_, first,
                                            {cancel.get_token(), quit.get_token()}, keyed);
            ASSERT_TRUE(test::waitUntil([&] { return keyed.load(); }));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the first read is in
            cancel.request_stop();
            std::optional<std::future<InjectionOutcome>> following;
            if (nextFollows) {
                following = startDictation(*desktop_, *target_, next,
                                           {nextCancel.get_token(), quit.get_token()}, nextKeyed);
            }
            ASSERT_TRUE(finished(cancelled));
            const InjectionOutcome outcome = cancelled.get();
            outcomes << describe(outcome);
            if (following) {
                ASSERT_TRUE(finished(*following));
                outcomes.last() += QStringLiteral("/") + describe(following->get());
            }
            target_->waitForText(nextFollows ? first + next : first, std::chrono::seconds(3));
            test::spin(std::chrono::milliseconds(1500));  // a late paste or restore shows by now
            const QString field = target_->text();
            once += field.count(first) == 1 ? 1 : 0;
            twice += field.count(first) > 1 ? 1 : 0;
            nextOnce += field.count(next) == 1 ? 1 : 0;
            markerInField += field.contains(marker) ? 1 : 0;
            back += clipboardText() == marker ? 1 : 0;
            EXPECT_FALSE(outcome.isFailed());
            EXPECT_EQ(field.toStdString(), (nextFollows ? first + next : first).toStdString());
        }
        std::cerr << "[figures] cancel during the hold, " << name << ": dictations " << kDictations
                  << ", ours once " << once << ", twice " << twice << ", next once " << nextOnce
                  << ", user's clipboard in the field " << markerInField << ", clipboard back "
                  << back << ", outcomes " << outcomes.join(' ').toStdString() << "\n";
        EXPECT_EQ(once, kDictations);
        EXPECT_EQ(twice, 0);
        EXPECT_EQ(nextOnce, nextFollows ? kDictations : 0);
        EXPECT_EQ(markerInField, 0);
        EXPECT_EQ(back, kDictations);
    }
}

// The quit gives the user's clipboard back at once, whether it comes with the cancel or while
// a cancelled paste holds the clipboard for the application: a hold lasts a quiet second after
// the application's last read.
TEST_F(ClipboardPasteTest, AQuitEndsThePastesHoldAtOnce) {
    const QString marker = QStringLiteral("user marker text");
    const QString text = QStringLiteral(" dictated words");
    for (const bool cancelledFirst : {false, true}) {
        const char* name = cancelledFirst ? "while a cancelled paste holds" : "with the cancel";
        SCOPED_TRACE(name);
        reset();
        userCopied(marker);
        ASSERT_TRUE(target_->ask("paste double 500", "ok"));
        std::stop_source cancel, quit;
        std::atomic<bool> keyed{false};
        auto result = startDictation(*desktop_, *target_, text,
                                     {cancel.get_token(), quit.get_token()}, keyed);
        ASSERT_TRUE(test::waitUntil([&] { return keyed.load(); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (cancelledFirst) {
            cancel.request_stop();
            ASSERT_TRUE(target_->waitForText(text)) << "both reads got ours";
            ASSERT_NE(result.wait_for(std::chrono::seconds(0)), std::future_status::ready)
                << "still holding";
        }
        const auto quitAt = Clock::now();
        quit.request_stop();
        cancel.request_stop();
        ASSERT_TRUE(finished(result));
        EXPECT_FALSE(result.get().isFailed());
        EXPECT_TRUE(test::waitUntil([&] { return clipboardText() == marker; }));
        const auto back = Clock::now() - quitAt;
        std::cerr << "[figures] quit " << name << ": clipboard back after "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(back).count() << " ms\n";
        EXPECT_LT(back, std::chrono::nanoseconds(ClipboardPasteStrategy::kQuietNs));
    }
}

}  // namespace
}  // namespace halvoro
