#include <gtest/gtest.h>

#include <QString>
#include <future>
#include <mutex>

#include "InjectionDesktop.h"
#include "Injector/ChainOrchestrator.h"
#include "Injector/NoStrategyOverrides.h"
#include "Injector/SystemAXValueReader.h"
#include "Injector/SystemAccessibilityAuthorizer.h"
#include "support/TestUtil.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace halvoro {
namespace {

using Kind = InjectionStrategyKind;

class OnlyChain final : public StrategyOverrides {
  public:
    explicit OnlyChain(std::vector<Kind> chain) : chain_(std::move(chain)) {}
    std::optional<std::vector<Kind>> chain(const std::optional<QString>&) const override {
        return chain_;
    }

  private:
    std::vector<Kind> chain_;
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
        desktop_->focusTarget();
        desktop_->clearField();
    }

    // Runs one injection off the main thread, as the app does, with the real strategies.
    InjectionOutcome inject(const QString& text,
                            std::shared_ptr<const StrategyOverrides> overrides =
                                std::make_shared<NoStrategyOverrides>()) {
        ChainOrchestrator orchestrator(ChainOrchestrator::defaultStrategies(), std::move(overrides),
                                       std::make_shared<SystemAXValueReader>(),
                                       std::make_shared<SystemAccessibilityAuthorizer>(),
                                       200'000'000, [this](const InjectionReport& report) {
                                           std::lock_guard lock(mutex_);
                                           reported_ = report.strategy;
                                       });
        auto result = std::async(std::launch::async,
                                 [&] { return orchestrator.inject(text, std::stop_token{}); });
        test::waitUntil(
            [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            std::chrono::seconds(60));
        return result.get();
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

TEST_F(InjectionEndToEndTest, TypedTextInEveryScriptLandsAndIsVerified) {
    const QString text = QString::fromUtf8("Hello, café Ünïcode 字幕 ok 😀!");
    EXPECT_EQ(inject(text), InjectionOutcome::succeeded());
    EXPECT_TRUE(desktop_->waitForField(text)) << desktop_->fieldText().toStdString();
    EXPECT_EQ(reported(), Kind::keystroke);

    // The front application's value is what the chain compares; another injection grows it.
    EXPECT_EQ(inject(" more"), InjectionOutcome::succeeded());
    EXPECT_TRUE(desktop_->waitForField(text + " more"));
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

TEST_F(InjectionEndToEndTest, HeldSuperDoesNotTurnTypedTextIntoShortcuts) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const KeyCode super = XKeysymToKeycode(display, XK_Super_L);
    XTestFakeKeyEvent(display, super, True, CurrentTime);
    XSync(display, False);

    EXPECT_EQ(inject("shortcut free"), InjectionOutcome::succeeded());
    EXPECT_TRUE(desktop_->waitForField("shortcut free")) << desktop_->fieldText().toStdString();
    EXPECT_FALSE(desktop_->sawShortcut());

    XTestFakeKeyEvent(display, super, False, CurrentTime);
    XCloseDisplay(display);
}

}  // namespace
}  // namespace halvoro
