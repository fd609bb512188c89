/*
 * Tests the privacy settings pane over the fixture's SettingsModel: which texts it looks up and
 * which it shows as they are, the retention toggle writing at once, the clear confirmation's
 * answers, the confirmation's look and keys, and two clear requests that overlap. The confirm
 * helper drives the clear path. It clicks the clear button, finds a named button in the pane's
 * confirmation alert, clicks it, then processes events so the queued reactions land. Coordinator
 * fields set before the click decide how the clear request ends: clearAnswer gives the result, and
 * holdClear parks the answer in pendingClear. coordinator.calls records what the pane asked for.
 */
#include <QMessageBox>

#include "Settings/Views/PrivacySettingsView.h"
#include "SettingsViewsFixture.h"
#include "Support/HalvoroControls/HalvoroToggle.h"
#include "Support/HalvoroControls/KitAlert.h"
#include "Support/HalvoroControls/KitPalette.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "support/UiKit/EveryDesktopAndTheme.h"

using namespace halvoro;
using namespace halvoro::test;

namespace {

class PrivacyPaneTest : public SettingsViewsTest {
  protected:
    // The ASSERTs here end only this helper, not the calling test, so a test that calls it keeps
    // running after a failed assertion and may report follow-on failures.
    void confirm(PrivacySettingsView& pane, const char* button) {
        click(pane.clearButton());
        ASSERT_TRUE(pane.confirmation());
        auto* choice = pane.confirmation()->findChild<StyledButton*>(button);
        ASSERT_NE(choice, nullptr);
        click(choice);
        // Lets the alert close and the coordinator's answer reach the model and pane before the
        // caller checks calls, status and confirmation().
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(PrivacyPaneTest, StructureAndVerbatimStatus) {
    // Installed before the pane is built, so every text the pane looks up comes back marked and
    // the expectations can tell looked-up text from verbatim text.
    markLookups();
    PrivacySettingsView pane(&model());
    show(pane);
    // The status label stays hidden while the model has no privacy message.
    EXPECT_FALSE(pane.status()->isVisibleTo(&pane));
    EXPECT_EQ(visibleTexts(&pane).mid(0, 4),
              (QStringList{marked("Privacy & Data"),
                           marked("You're in control; we keep as little as possible."),
                           marked("On-device history"), marked("Keep transcript history")}));
    EXPECT_EQ(pane.clearButton()->title(), marked("Clear history & data…"));
    // Clearing through the model directly, not through the pane, must still leave a message, and
    // the label shows it unchanged even though a marking translator is installed.
    model().clearCapturedData();
    // The model's sentence as it stands: the pane adds no lookup of its own.
    ASSERT_TRUE(model().privacyStatusMessage());
    EXPECT_EQ(pane.status()->text(), *model().privacyStatusMessage());
    EXPECT_FALSE(pane.status()->text().startsWith(marked("").left(1) + marked("").left(1)));
}

TEST_F(PrivacyPaneTest, ToggleWritesAtOnce) {
    PrivacySettingsView pane(&model());
    show(pane);
    click(pane.retentionToggle());
    // Starting from an unset value, the first click stores true and the second stores false, each
    // at once, and neither asks the coordinator to clear.
    EXPECT_EQ(defaults.storedBool("transcriptRetention"), true);
    click(pane.retentionToggle());
    EXPECT_EQ(defaults.storedBool("transcriptRetention"), false);
    EXPECT_FALSE(coordinator.calls.contains("onClearCapturedData"));
}

TEST_F(PrivacyPaneTest, ClearAsksFirst) {
    struct Case {
        const char* button;
        bool answer;
        QStringList calls;
        std::optional<QString> status;
    };
    // Cancel sends nothing and leaves no status; Clear always sends one request, and the
    // coordinator's answer chooses the success or the failure sentence; every case ends with the
    // alert gone.
    const Case cases[] = {
        {"cancelClear", true, {}, std::nullopt},
        {"confirmClear",
         true,
         {"onClearCapturedData"},
         "Cleared on-device dictation history and corrections."},
        {"confirmClear", false, {"onClearCapturedData"}, "Couldn't clear stored data."},
    };
    for (const Case& c : cases) {
        // Dropping the model makes model() build a fresh one and empty coordinator.calls, so one
        // case's status and calls cannot leak into the next.
        model_.reset();
        coordinator.clearAnswer = c.answer;
        PrivacySettingsView pane(&model());
        show(pane);
        confirm(pane, c.button);
        EXPECT_EQ(coordinator.calls, c.calls) << c.button;
        EXPECT_EQ(model().privacyStatusMessage(), c.status);
        EXPECT_EQ(pane.status()->isVisibleTo(&pane), c.status.has_value());
        EXPECT_FALSE(pane.confirmation());
    }
}

// The question is the kit's alert, as the app's other questions are: the app's light look
// on any desktop, the kit's buttons, Cancel the default and Escape's answer.
TEST_F(PrivacyPaneTest, ConfirmationIsTheKitsAlertWithCancelAsDefaultAndEscape) {
    // The body runs once for each desktop palette and theme the helper supplies; the theme name is
    // unused here.
    test::onEveryDesktopAndTheme([this](const QPalette& desktop, const char*) {
        PrivacySettingsView pane(&model());
        show(pane);
        click(pane.clearButton());
        KitAlert* box = pane.confirmation();
        ASSERT_TRUE(box);
        // Window-modal, so it blocks the pane's window rather than the whole application.
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);
        EXPECT_EQ(box->text(), "Clear on-device dictation history and corrections?");
        EXPECT_EQ(box->informativeText(),
                  "This can't be undone. Your personal dictionary is not affected.");
        auto* clear = box->findChild<StyledButton*>("confirmClear");
        auto* cancel = box->findChild<StyledButton*>("cancelClear");
        ASSERT_TRUE(clear && cancel);
        EXPECT_EQ(clear->title(), "Clear");
        EXPECT_EQ(clear->style().label(), ButtonStyles::danger().label());
        EXPECT_EQ(cancel->title(), "Cancel");
        EXPECT_EQ(box->defaultKitButton(), cancel);
        EXPECT_EQ(box->escapeButton(), cancel);
        EXPECT_EQ(box->buttonRole(clear), QMessageBox::AcceptRole);
        EXPECT_EQ(box->buttonRole(cancel), QMessageBox::RejectRole);
        QCoreApplication::processEvents();
        // Return's answer looks it: Cancel wears the primary fill, Clear its danger one.
        const auto fill = [](StyledButton& button) {
            // Samples one pixel 5 px in from the left edge at half height, inside the fill, and
            // compares colour names, so two buttons match when their fills look the same.
            return button.grab().toImage().pixelColor(5, button.height() / 2).name().toStdString();
        };
        // Reference buttons get the same title and size, so only the style can change the sampled
        // pixel.
        StyledButton primary(cancel->title(), ButtonStyles::primary(false));
        primary.resize(cancel->size());
        EXPECT_EQ(fill(*cancel), fill(primary));
        StyledButton danger(clear->title(), ButtonStyles::danger());
        danger.resize(clear->size());
        EXPECT_EQ(fill(*clear), fill(danger));
        // The alert's corner must use the kit's light window colour even when the desktop palette
        // differs; on failure the message names the desktop colour.
        EXPECT_EQ(box->grab().toImage().pixelColor(2, 2),
                  KitPalette::light().color(QPalette::Window))
            << "not the desktop's " << desktop.color(QPalette::Window).name().toStdString();
        // Escape must answer as Cancel: the alert closes and the coordinator is never called.
        QTest::keyClick(box, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(pane.confirmation());
        EXPECT_TRUE(coordinator.calls.isEmpty());
    });
}

TEST_F(PrivacyPaneTest, SecondClearWhileTheFirstRunsIsHarmless) {
    // With holdClear set the coordinator does not answer; each request's answer callback waits in
    // pendingClear and is moved out so the next request can park its own.
    coordinator.holdClear = true;
    PrivacySettingsView pane(&model());
    show(pane);
    confirm(pane, "confirmClear");
    auto first = std::move(coordinator.pendingClear);
    // The button stays enabled while a clear is pending, which is what lets a second request
    // start.
    EXPECT_TRUE(pane.clearButton()->isEnabled());
    confirm(pane, "confirmClear");
    auto second = std::move(coordinator.pendingClear);
    // The answers arrive in request order and each one sets the status by itself, so the later
    // failure replaces the earlier success.
    first(true);
    EXPECT_EQ(pane.status()->text(), "Cleared on-device dictation history and corrections.");
    second(false);
    EXPECT_EQ(pane.status()->text(), "Couldn't clear stored data.");
}
