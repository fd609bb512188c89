// The paste through the real chain and the real X clipboard, against peers of ours that
// behave as the applications a paste meets do: a browser that reads the clipboard twice per
// paste key and pastes the second answer, clipboard managers that take the clipboard over,
// the user copying while the paste is under way, and requestors that lie.
#include <gtest/gtest.h>

#include <QString>
#include <atomic>
#include <future>
#include <iostream>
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
// pasted once or not at all, never typed after a paste that may have happened, the marker
// never in the field, and the user's clipboard (or the newer copy they made meanwhile) on
// the clipboard afterwards. The figures go to the output, for the record.
TEST_F(ClipboardPasteTest, APasteMeetsBrowsersManagersAndCopiesAndLandsOnce) {
    const QString text = QStringLiteral(" dictated words here");
    const QString trimmedText = QStringLiteral("dictated words here");
    const QString newer = QStringLiteral("the user's newer copy");
    const QString managers = QStringLiteral("the manager's own text");
    struct Case {
        const char* name;
        QByteArray targetPaste;
        QByteArray otherManager;
        QByteArray copier;  // "target" or "other"
        int copyAfterMs;
        // What the field shows once, and what the clipboard holds afterwards.
        QString landed, clipboard;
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
         managers, managers},
        {"a manager looks every 500 ms", "paste double 5", "manager same 500", "", 0, text, marker},
        {"the focused client copies at once", "paste double 5", "", "target", 0, newer, newer},
        {"the focused client copies at 200 ms", "paste double 5", "", "target", 200, text, newer},
        {"another client copies at once", "paste double 5", "", "other", 0, newer, newer},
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
            once += count == 1 ? 1 : 0;
            twice += count > 1 ? 1 : 0;
            markerInField += field.contains(marker) ? 1 : 0;
            typedAfter += std::count(reported_.begin(), reported_.end(), Kind::keystroke);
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
        EXPECT_EQ(typedAfter, 0);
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
    ASSERT_TRUE(clipboard->write({{QStringLiteral("UTF8_STRING"), "no manager"}}));
    const auto began = Clock::now();
    EXPECT_FALSE(clipboard->handOverToManager(std::chrono::seconds(2)));
    EXPECT_LT(Clock::now() - began, std::chrono::milliseconds(500));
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
