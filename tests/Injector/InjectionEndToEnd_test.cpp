// The real strategies against real applications on a private X server: our Qt target, a
// GTK 3 text view of ours and Debian's xterm (which reads back through a shell that writes
// every byte it receives to a file).
#include <gtest/gtest.h>

#include <QString>
#include <future>
#include <mutex>

#include "InjectionDesktop.h"
#include "Injector/ChainOrchestrator.h"
#include "Injector/ClipboardPasteStrategy.h"
#include "Injector/NoStrategyOverrides.h"
#include "Injector/SystemAXValueReader.h"
#include "Injector/SystemAccessibilityAuthorizer.h"
#include "support/TestUtil.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace halvoro {
namespace {

using Kind = InjectionStrategyKind;
using test::InjectionTarget;

class OnlyChain final : public StrategyOverrides {
  public:
    explicit OnlyChain(std::vector<Kind> chain) : chain_(std::move(chain)) {}
    std::optional<std::vector<Kind>> chain(const std::optional<QString>&) const override {
        return chain_;
    }

  private:
    std::vector<Kind> chain_;
};

// Keys pressed on the X server's own keyboard device rather than through the core XTest
// device our typing uses: to the server, another keyboard the user holds keys on.
class OtherKeyboard {
  public:
    OtherKeyboard() : display_(XOpenDisplay(nullptr)) {
        int count = 0;
        XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
        for (int i = 0; i < count; ++i) {
            const std::string_view name = devices[i].name;
            if (devices[i].use == XISlaveKeyboard && !name.ends_with("XTEST keyboard")) {
                device_ = XOpenDevice(display_, static_cast<XID>(devices[i].deviceid));
                break;
            }
        }
        XIFreeDeviceInfo(devices);
    }
    ~OtherKeyboard() {
        if (device_) {
            XCloseDevice(display_, device_);
        }
        XCloseDisplay(display_);
    }
    bool available() const { return device_ != nullptr; }
    void key(KeySym keysym, bool down) {
        XTestFakeDeviceKeyEvent(display_, device_, XKeysymToKeycode(display_, keysym),
                                down ? True : False, nullptr, 0, CurrentTime);
        XSync(display_, False);
    }

  private:
    Display* display_;
    XDevice* device_ = nullptr;
};

class InjectionEndToEndTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        QString why;
        desktop_ = test::InjectionDesktop::start(&why);
        if (!desktop_) {
            skipReason_ = why.toStdString();
        }
    }
    static void TearDownTestSuite() { desktop_.reset(); }

    void SetUp() override {
        if (!desktop_) {
            GTEST_SKIP() << skipReason_;
        }
        for (const QString& missing : desktop_->missing()) {
            std::cerr << "target left out: " << missing.toStdString() << "\n";
        }
        const QString mismatch = desktop_->accessibilityLibraryMismatches();
        ASSERT_TRUE(mismatch.isEmpty()) << mismatch.toStdString();
        for (InjectionTarget* target : desktop_->targets()) {
            target->clear();
        }
        desktop_->focusTarget();
    }

    // Starts one injection off the main thread, as the app does, with the real strategies.
    std::future<InjectionOutcome> start(const QString& text,
                                        std::shared_ptr<const StrategyOverrides> overrides =
                                            std::make_shared<NoStrategyOverrides>()) {
        {
            std::lock_guard lock(mutex_);
            reported_.reset();
        }
        auto orchestrator = std::make_shared<ChainOrchestrator>(
            ChainOrchestrator::defaultStrategies(), std::move(overrides),
            std::make_shared<SystemAXValueReader>(),
            std::make_shared<SystemAccessibilityAuthorizer>(), 200'000'000,
            [this](const InjectionReport& report) {
                std::lock_guard lock(mutex_);
                reported_ = report.strategy;
            });
        return std::async(std::launch::async,
                          [orchestrator, text] { return orchestrator->inject(text, {}); });
    }

    static InjectionOutcome finish(std::future<InjectionOutcome>& result) {
        test::waitUntil(
            [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            std::chrono::seconds(60));
        return result.get();
    }

    InjectionOutcome inject(const QString& text,
                            std::shared_ptr<const StrategyOverrides> overrides =
                                std::make_shared<NoStrategyOverrides>()) {
        auto result = start(text, std::move(overrides));
        return finish(result);
    }

    std::optional<Kind> reported() {
        std::lock_guard lock(mutex_);
        return reported_;
    }

    static inline std::unique_ptr<test::InjectionDesktop> desktop_;
    static inline std::string skipReason_;
    std::mutex mutex_;
    std::optional<Kind> reported_;
};

QString thousandAsciiCharacters() {
    const QString line = QStringLiteral("The Quick brown fox, 42 jumps over the LAZY dog; ");
    QString text;
    while (text.size() < 1000) {
        text += line;
    }
    text.truncate(1000);
    return text;
}

// More distinct characters outside the layout in one burst than there are spare keycodes.
const QString kOutsideTheLayout = QString::fromUtf8(
    "Съешь же ещё этих мягких французских булок, да выпей чаю — 😀 café ÆØÅ 字幕 ok");

std::string describe(const InjectionOutcome& outcome) {
    if (outcome.isFailed()) {
        return "failed: " + outcome.error().debugDetail.toStdString();
    }
    return outcome.isUndetectable() ? "undetectable" : "succeeded";
}

// What an insertion into a target that shows its text ends in. A target busy with earlier
// events can answer the read-back after its bound on a loaded machine: that reports
// undetectable, never a failure. The callers check the text itself.
void expectLanded(const InjectionOutcome& outcome) {
    EXPECT_TRUE(outcome.isSucceeded() || outcome.isUndetectable())
        << (outcome.isFailed() ? outcome.error().debugDetail.toStdString() : "");
}

// What typing into a target that shows its text, or into one that does not (xterm), ends in.
void expectTyped(const InjectionOutcome& outcome, std::optional<Kind> reported,
                 InjectionTarget& target) {
    if (target.accessible()) {
        expectLanded(outcome);
    } else {
        EXPECT_TRUE(outcome.isUndetectable()) << "xterm does not show its text";
    }
    EXPECT_EQ(reported, Kind::keystroke);
}

TEST_F(InjectionEndToEndTest, TextLandsWholeInEveryTarget) {
    struct Case {
        const char* name;
        QString text;
    };
    const std::vector<Case> cases{
        {"1,000 ASCII characters", thousandAsciiCharacters()},
        {"characters outside the layout, more than there are spare keys", kOutsideTheLayout},
    };
    for (InjectionTarget* target : desktop_->targets()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(target->name().toStdString() + ": " + c.name);
            target->clear();
            desktop_->focus(*target);
            const InjectionOutcome outcome = inject(c.text);
            EXPECT_TRUE(target->waitForText(c.text)) << target->text().toStdString();
            expectTyped(outcome, reported(), *target);
            EXPECT_TRUE(target->controlKeys().isEmpty());
        }
    }
}

// What the app reads of a field that shows its text: the landing of a short text is
// confirmed (never left undetectable), the value is read whole, and the selection is read
// whole once there is one and as none before.
TEST_F(InjectionEndToEndTest, EveryTargetThatShowsItsTextIsReadBack) {
    const QString text = QString::fromUtf8("teh draft über 😀 end");
    const SystemAXValueReader reader;
    std::vector<test::AppTarget*> targets{&desktop_->qtTarget()};
    if (desktop_->gtkTarget()) {
        targets.push_back(desktop_->gtkTarget());
    }
    for (test::AppTarget* target : targets) {
        SCOPED_TRACE(target->name().toStdString());
        target->clear();
        desktop_->focus(*target);
        EXPECT_EQ(inject(text), InjectionOutcome::succeeded());
        ASSERT_TRUE(target->waitForText(text)) << target->text().toStdString();
        EXPECT_EQ(reported(), Kind::keystroke);
        EXPECT_EQ(reader.focusedValue(), text);
        EXPECT_EQ(reader.selectedText(), std::nullopt);
        ASSERT_TRUE(target->ask("selectall", "selected"));
        EXPECT_EQ(reader.selectedText(), text);
    }
}

TEST_F(InjectionEndToEndTest, MultiLineTextLandsAsLinesWithoutAReturnKey) {
    const QString text = QStringLiteral("first line\nsecond line\n\tthird");
    for (InjectionTarget* target : desktop_->targets()) {
        SCOPED_TRACE(target->name().toStdString());
        target->clear();
        desktop_->focus(*target);
        const InjectionOutcome outcome = inject(text);
        if (target->accessible()) {
            expectLanded(outcome);
            EXPECT_EQ(reported(), Kind::clipboardPaste);
            EXPECT_TRUE(target->waitForText(text)) << target->text().toStdString();
        } else {
            // xterm pastes no clipboard with its default keys: nothing rather than Returns.
            ASSERT_TRUE(outcome.isFailed());
            EXPECT_EQ(outcome.error().debugDetail,
                      "all strategies failed [keystroke→clipboardPaste] bundle=debian-xterm");
            test::spin(std::chrono::milliseconds(300));
            EXPECT_EQ(target->text(), QString());
        }
        EXPECT_EQ(target->controlKeys(), QStringList()) << "a chat app would send the message";
    }
}

TEST_F(InjectionEndToEndTest, SuperHeldOnTheUsersKeyboardPausesTypingAndFiresNoShortcut) {
    OtherKeyboard keyboard;
    ASSERT_TRUE(keyboard.available());
    for (InjectionTarget* target : desktop_->targets()) {
        SCOPED_TRACE(target->name().toStdString());
        {
            // Held before typing starts: nothing goes out until it is let go.
            target->clear();
            desktop_->focus(*target);
            keyboard.key(XK_Super_L, true);
            auto result = start(QStringLiteral("Held Super"));
            test::spin(std::chrono::milliseconds(500));
            EXPECT_EQ(target->text(), QString()) << "typing waits for the key";
            keyboard.key(XK_Super_L, false);
            const InjectionOutcome outcome = finish(result);
            EXPECT_TRUE(target->waitForText(QStringLiteral("Held Super")))
                << target->text().toStdString();
            expectTyped(outcome, reported(), *target);
            EXPECT_FALSE(target->sawShortcut());
        }
        {
            // Pressed mid-text: every character still lands, in order, and none as a shortcut.
            target->clear();
            const QString text = thousandAsciiCharacters() + thousandAsciiCharacters();
            auto result = start(text);
            test::waitUntil([&] { return !target->text().isEmpty(); }, std::chrono::seconds(10));
            keyboard.key(XK_Super_L, true);
            test::spin(std::chrono::milliseconds(300));
            keyboard.key(XK_Super_L, false);
            const InjectionOutcome outcome = finish(result);
            EXPECT_TRUE(target->waitForText(text)) << target->text().size();
            // What this case is about is the text above. Reading back 2,000 characters can
            // outlast the accessibility read's bound on a loaded machine, which reports the
            // landing as undetectable: never as a failure.
            EXPECT_FALSE(outcome.isFailed());
            EXPECT_EQ(reported(), Kind::keystroke);
            EXPECT_FALSE(target->sawShortcut());
        }
    }
}

TEST_F(InjectionEndToEndTest, ALargeImageOnTheClipboardIsNeverLost) {
    ASSERT_TRUE(desktop_->ask("copy8k", "copied"));
    const QString text = QStringLiteral("goes by paste\nline two");
    for (InjectionTarget* target : desktop_->targets()) {
        SCOPED_TRACE(target->name().toStdString());
        target->clear();
        desktop_->focus(*target);
        const InjectionOutcome outcome = inject(text);
        const auto clip = desktop_->ask("dump", "clip ");
        ASSERT_TRUE(clip);
        EXPECT_EQ(*clip, "clip - 7680x4320") << "the image is back, whether pasted or refused";
        if (outcome.isFailed()) {
            EXPECT_EQ(target->text(), QString());
        } else if (target->accessible()) {
            EXPECT_TRUE(target->waitForText(text));
        }
    }
}

TEST_F(InjectionEndToEndTest, PasteLandsAndPutsTheEarlierClipboardBack) {
    ASSERT_TRUE(desktop_->ask("copy", "copied"));
    const QString text = QString::fromUtf8("pasted über 漢字 🎉");
    EXPECT_EQ(inject(text, std::make_shared<OnlyChain>(std::vector<Kind>{Kind::clipboardPaste})),
              InjectionOutcome::succeeded());
    EXPECT_TRUE(desktop_->waitForField(text)) << desktop_->fieldText().toStdString();
    EXPECT_EQ(reported(), Kind::clipboardPaste);

    const auto clip = desktop_->ask("dump", "clip ");
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, "clip " + QByteArray("earlier text").toBase64() + " 16x8");
}

// A dictation over a selection replaces it: typed once, never pasted on top, and seen to
// land from lengths, caret and selection alone.
TEST_F(InjectionEndToEndTest, ADictationOverASelectionReplacesItOnceAndIsVerified) {
    const QString base = QStringLiteral("The quick brown fox jumps");
    struct Case {
        const char* name;
        int start, end;
        QString text, expected;
    };
    const std::vector<Case> cases{
        {"selection shorter than the text", 4, 9, "slow and steady",
         "The slow and steady brown fox jumps"},
        {"selection longer than the text", 4, 19, "red", "The red jumps"},
        {"selection as long as the text", 10, 15, "green", "The quick green fox jumps"},
    };
    std::vector<test::AppTarget*> targets{&desktop_->qtTarget()};
    if (desktop_->gtkTarget()) {
        targets.push_back(desktop_->gtkTarget());
    }
    for (test::AppTarget* target : targets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(target->name().toStdString() + ": " + c.name);
            desktop_->focus(*target);
            ASSERT_TRUE(target->ask("set " + base.toUtf8().toBase64(), "set"));
            ASSERT_TRUE(target->waitForText(base));
            const auto selected = target->ask(QByteArray("select ") + QByteArray::number(c.start) +
                                                  " " + QByteArray::number(c.end),
                                              "selected");
            ASSERT_TRUE(selected);
            // The selection reaches the reader a moment later.
            const SystemAXValueReader reader;
            test::waitUntil(
                [&] {
                    const auto length = reader.focusedLength();
                    return length && length->selectionLength() == c.end - c.start;
                },
                std::chrono::seconds(5));
            const InjectionOutcome outcome = inject(c.text);
            EXPECT_TRUE(target->waitForText(c.expected)) << target->text().toStdString();
            test::spin(std::chrono::milliseconds(300));  // a second copy would show by now
            EXPECT_EQ(target->text().toStdString(), c.expected.toStdString());
            EXPECT_TRUE(outcome.isSucceeded()) << describe(outcome);
            EXPECT_EQ(reported(), Kind::keystroke);
        }
    }
}

// The user opens a second window of the editor and dictates at once: the reads before and
// after the keys may come from two fields. The text lands once, in the new window.
TEST_F(InjectionEndToEndTest, ADictationRightAfterANewWindowOpensLandsOnce) {
    test::AppTarget* gtk = desktop_->gtkTarget();
    if (!gtk) {
        GTEST_SKIP() << "no GTK target";
    }
    const QString earlier = QStringLiteral("thirty-three characters of notes");
    desktop_->focus(*gtk);
    ASSERT_TRUE(gtk->ask("set " + earlier.toUtf8().toBase64(), "set"));
    ASSERT_TRUE(gtk->ask("newwindow", "opened"));
    const InjectionOutcome outcome = inject(QStringLiteral("hello"));
    EXPECT_TRUE(gtk->waitForText(earlier + "|hello")) << gtk->text().toStdString();
    test::spin(std::chrono::milliseconds(500));
    EXPECT_EQ(gtk->text().count(QStringLiteral("hello")), 1) << gtk->text().toStdString();
    EXPECT_FALSE(outcome.isFailed()) << describe(outcome);
    EXPECT_EQ(reported(), Kind::keystroke);
}

// An application busy with something else takes the keys seconds late, after the chain has
// read the field several times. Nothing may be pasted on top: the text lands once and the
// user's clipboard never lands at all.
TEST_F(InjectionEndToEndTest, KeysTakenLateLandOnceAndTheClipboardNever) {
    test::AppTarget& qt = desktop_->qtTarget();
    ASSERT_TRUE(qt.ask("copy", "copied"));
    ASSERT_TRUE(qt.ask("lag 2500", "lagging"));
    const QString text = QStringLiteral("late keys land once");
    const InjectionOutcome outcome = inject(text);
    EXPECT_TRUE(qt.waitForText(text)) << qt.text().toStdString();
    test::spin(std::chrono::seconds(1));
    EXPECT_EQ(qt.text().toStdString(), text.toStdString()) << "no paste, no clipboard";
    EXPECT_FALSE(outcome.isFailed()) << describe(outcome);
    EXPECT_EQ(reported(), Kind::keystroke);
    const auto clip = qt.ask("dump", "clip ");
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, "clip " + QByteArray("earlier text").toBase64() + " 16x8");
}

// The paste key reaches an application that takes the clipboard late: the user's clipboard
// comes back only after it took the text, so the text lands once and the clipboard does not.
TEST_F(InjectionEndToEndTest, APasteFetchedLateLandsOnceBeforeTheClipboardComesBack) {
    test::AppTarget& qt = desktop_->qtTarget();
    ASSERT_TRUE(qt.ask("copy", "copied"));
    ASSERT_TRUE(qt.ask("slowpaste 1500", "slow"));
    const QString text = QString::fromUtf8("pasted late über");
    const auto began = std::chrono::steady_clock::now();
    const InjectionOutcome outcome =
        inject(text, std::make_shared<OnlyChain>(std::vector<Kind>{Kind::clipboardPaste}));
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(1500))
        << "the paste waits for the fetch";
    EXPECT_TRUE(qt.waitForText(text)) << qt.text().toStdString();
    EXPECT_EQ(outcome, InjectionOutcome::succeeded());
    EXPECT_EQ(reported(), Kind::clipboardPaste);
    const auto clip = qt.ask("dump", "clip ");
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, "clip " + QByteArray("earlier text").toBase64() + " 16x8");
}

// A paste key nobody acts on: the clipboard is back at the deadline, and the next strategy
// types the text, once.
TEST_F(InjectionEndToEndTest, APasteNobodyFetchesGivesTheClipboardBackAndTheNextStrategyTypes) {
    test::AppTarget& qt = desktop_->qtTarget();
    ASSERT_TRUE(qt.ask("copy", "copied"));
    ASSERT_TRUE(qt.ask("nopaste", "nopaste"));
    const QString text = QStringLiteral("typed after the paste");
    const auto began = std::chrono::steady_clock::now();
    const InjectionOutcome outcome = inject(text, std::make_shared<OnlyChain>(std::vector<Kind>{
                                                      Kind::clipboardPaste, Kind::keystroke}));
    EXPECT_GE(std::chrono::steady_clock::now() - began,
              std::chrono::nanoseconds(ClipboardPasteStrategy::kFetchDeadlineNs));
    EXPECT_TRUE(qt.waitForText(text)) << qt.text().toStdString();
    EXPECT_EQ(outcome, InjectionOutcome::succeeded());
    EXPECT_EQ(reported(), Kind::keystroke);
    const auto clip = qt.ask("dump", "clip ");
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, "clip " + QByteArray("earlier text").toBase64() + " 16x8");
}

TEST_F(InjectionEndToEndTest, SetValueInsertsCharactersOutsideTheBasicPlaneWhole) {
    const QString text = QString::fromUtf8("a😀b end");
    for (InjectionTarget* target : desktop_->targets()) {
        if (!target->accessible()) {
            continue;
        }
        SCOPED_TRACE(target->name().toStdString());
        target->clear();
        desktop_->focus(*target);
        expectLanded(inject(
            text, std::make_shared<OnlyChain>(std::vector<Kind>{Kind::accessibilitySetValue})));
        EXPECT_TRUE(target->waitForText(text)) << target->text().toStdString();
        EXPECT_EQ(reported(), Kind::accessibilitySetValue);
    }
}

}  // namespace
}  // namespace halvoro
