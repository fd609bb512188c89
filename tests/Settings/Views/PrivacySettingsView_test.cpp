#include <QMessageBox>
#include <QPushButton>

#include "Settings/Views/PrivacySettingsView.h"
#include "SettingsViewsFixture.h"
#include "Support/HalvoroControls/HalvoroToggle.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/StyledButton.h"

using namespace halvoro;
using namespace halvoro::test;

namespace {

class PrivacyPaneTest : public SettingsViewsTest {
  protected:
    void confirm(PrivacySettingsView& pane, const char* button) {
        click(pane.clearButton());
        ASSERT_TRUE(pane.confirmation());
        auto* choice = pane.confirmation()->findChild<QPushButton*>(button);
        ASSERT_NE(choice, nullptr);
        click(choice);
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(PrivacyPaneTest, StructureAndVerbatimStatus) {
    markLookups();
    PrivacySettingsView pane(&model());
    show(pane);
    EXPECT_FALSE(pane.status()->isVisibleTo(&pane));
    EXPECT_EQ(visibleTexts(&pane).mid(0, 4),
              (QStringList{marked("Privacy & Data"),
                           marked("You're in control; we keep as little as possible."),
                           marked("On-device history"), marked("Keep transcript history")}));
    EXPECT_EQ(pane.clearButton()->title(), marked("Clear history & data…"));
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
    const Case cases[] = {
        {"cancelClear", true, {}, std::nullopt},
        {"confirmClear",
         true,
         {"onClearCapturedData"},
         "Cleared on-device dictation history and corrections."},
        {"confirmClear", false, {"onClearCapturedData"}, "Couldn't clear stored data."},
    };
    for (const Case& c : cases) {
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

TEST_F(PrivacyPaneTest, ConfirmationIsWindowModalWithCancelAsDefaultAndEscape) {
    PrivacySettingsView pane(&model());
    show(pane);
    click(pane.clearButton());
    QMessageBox* box = pane.confirmation();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->defaultButton()->objectName(), "cancelClear");
    EXPECT_EQ(box->escapeButton()->objectName(), "cancelClear");
    EXPECT_EQ(box->buttonRole(box->findChild<QPushButton*>("confirmClear")),
              QMessageBox::DestructiveRole);
    QTest::keyClick(box, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(pane.confirmation());
    EXPECT_TRUE(coordinator.calls.isEmpty());
}

TEST_F(PrivacyPaneTest, SecondClearWhileTheFirstRunsIsHarmless) {
    coordinator.holdClear = true;
    PrivacySettingsView pane(&model());
    show(pane);
    confirm(pane, "confirmClear");
    auto first = std::move(coordinator.pendingClear);
    EXPECT_TRUE(pane.clearButton()->isEnabled());
    confirm(pane, "confirmClear");
    auto second = std::move(coordinator.pendingClear);
    first(true);
    EXPECT_EQ(pane.status()->text(), "Cleared on-device dictation history and corrections.");
    second(false);
    EXPECT_EQ(pane.status()->text(), "Couldn't clear stored data.");
}
