/*
 * Tests SuggestionController: showing an offer to add a phrase, replacing it, its three ways out,
 * and the shortening of a long pair. The fixture shares one fake screen set and one fake timer
 * factory between the controller and the test, so the test can read and fire the auto-dismiss
 * timer itself. The add callback only counts its calls in adds, which lets each test check whether
 * adding happened.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "App/SuggestionController.h"
#include "App/SuggestionView.h"
#include "support/Panels/FakeDesktopScreens.h"
#include "support/Panels/FakePanelTimer.h"
#include "support/Panels/PanelTestUtil.h"

namespace halvoro {
namespace {

class SuggestionControllerTest : public testing::Test {
  protected:
    void SetUp() override { test::installUiKit(); }

    // The first timer the controller's factory creates is taken to be the auto-dismiss timer.
    test::FakePanelTimer& autoDismiss() { return timers[0]; }
    // Returns null when no panel is shown, otherwise the panel's button with that object name.
    QPushButton* button(const char* name) {
        return controller.panel() ? controller.panel()->findChild<QPushButton*>(name) : nullptr;
    }

    test::FakeDesktopScreens screens = test::FakeDesktopScreens::single();
    test::FakePanelTimers timers;
    // Declared after screens and timers because it is built from them; member order fixes
    // construction order.
    SuggestionController controller{{screens, timers.factory()}};
    int adds = 0;
};

TEST_F(SuggestionControllerTest, ShowPlacesTheOfferAndArmsTheDismissal) {
    screens.mouse = {1200, 700};  // the pointer does not matter
    controller.show("kubernetes", "Kubernetes", [this] { ++adds; });
    SuggestionView* panel = controller.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    // With the single fake screen, the 360 by 104 panel lands at 460,120 and arms an 8 second
    // dismissal.
    EXPECT_EQ(panel->size(), QSize(360, 104));
    EXPECT_EQ(screens.windowFrame(*panel).topLeft(), QPointF(460, 120));
    EXPECT_EQ(autoDismiss().delay(), std::chrono::milliseconds(8000));
    EXPECT_TRUE(autoDismiss().isActive());
}

TEST_F(SuggestionControllerTest, ANewOfferReplacesTheOld) {
    controller.show("a", "A", [this] { ++adds; });
    QPointer<SuggestionView> first = controller.panel();
    controller.show("b", "B", [this] { ++adds; });
    EXPECT_FALSE(first && first->isVisible());
    EXPECT_EQ(controller.panel()->phrase(), "b");
    EXPECT_EQ(autoDismiss().starts(), 2);  // the second counts its own 8 seconds
    // Firing the armed timer dismisses the second offer without calling add.
    ASSERT_TRUE(autoDismiss().fire());
    EXPECT_EQ(controller.panel(), nullptr);
    EXPECT_EQ(adds, 0);
}

TEST_F(SuggestionControllerTest, AddRunsOnceThenDismisses) {
    controller.show("a", "A", [this] { ++adds; });
    QPointer<SuggestionView> panel = controller.panel();
    // Clicking add calls back once and disarms the dismissal, so firing the timer afterwards does
    // nothing.
    QTest::mouseClick(button("add"), Qt::LeftButton);
    EXPECT_EQ(adds, 1);
    EXPECT_EQ(controller.panel(), nullptr);
    EXPECT_FALSE(autoDismiss().fire());
    // The panel goes away through deferred deletion, so posted deletes are run before checking
    // that the QPointer has cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());  // released, never reused
}

TEST_F(SuggestionControllerTest, NotNowAndDismissDoNotAdd) {
    controller.show("a", "A", [this] { ++adds; });
    QTest::mouseClick(button("notNow"), Qt::LeftButton);
    EXPECT_EQ(controller.panel(), nullptr);
    // Dismissing with no panel shown, and doing it twice, is harmless and leaves the timer
    // stopped.
    controller.dismiss();
    controller.dismiss();
    EXPECT_EQ(adds, 0);
    EXPECT_FALSE(autoDismiss().isActive());
}

TEST_F(SuggestionControllerTest, LongPairIsShortenedInTheMiddle) {
    // Six copies of a 28-character phrase make 168 characters, long enough to be shortened.
    const QString phrase = QString("very long recognised phrase ").repeated(6);
    controller.show(phrase, "Short\nForm", [] {});
    QLabel* pair = nullptr;
    // The pair label is the one whose text contains the arrow.
    for (QLabel* label : controller.panel()->findChildren<QLabel*>()) {
        if (label->text().contains(u'\u2192')) {
            pair = label;
        }
    }
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->text().contains(u'\u2026'));
    EXPECT_TRUE(pair->text().startsWith(u'\u201C'));
    // The replacement's line break shows as a space and its end stays whole; the ellipsis falls
    // elsewhere in the line.
    EXPECT_TRUE(pair->text().endsWith(QStringLiteral("\u201CShort Form\u201D")));
    EXPECT_EQ(SuggestionView::pairText("a", "B"),
              QStringLiteral("\u201Ca\u201D \u2192 \u201CB\u201D"));
    test::saveScreenshot(*controller.panel(), "suggestion-long");
    // A short pair, shown on the same controller, gives the ordinary screenshot.
    controller.show("cooper netties", "Kubernetes", [] {});
    test::saveScreenshot(*controller.panel(), "suggestion");
}

}  // namespace
}  // namespace halvoro
