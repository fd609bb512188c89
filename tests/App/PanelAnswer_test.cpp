/*
 * Checks that PanelAnswer creates its AnswerPanelView only once there is something to show, and
 * then reuses it. The fixture supplies one fake screen, private defaults, fake timers and a
 * SystemAppearance built on a QDBusConnection looked up by name. views() finds panels by scanning
 * the top-level widgets, so the test sees the panel without reaching into PanelAnswer.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "AnswerPanel/AnswerPanelView.h"
#include "App/PanelAnswer.h"
#include "Platform/UserDefaults.h"
#include "Support/HalvoroTheme/SystemAppearance.h"
#include "support/Panels/FakeDesktopScreens.h"
#include "support/Panels/FakePanelTimer.h"
#include "support/Panels/PanelTestUtil.h"

namespace halvoro {
namespace {

class PanelAnswerTest : public testing::Test {
  protected:
    void SetUp() override { test::installUiKit(); }

    // Collects every AnswerPanelView among the top-level widgets; an empty list means no panel
    // exists yet.
    static QList<AnswerPanelView*> views() {
        QList<AnswerPanelView*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* view = qobject_cast<AnswerPanelView*>(widget)) {
                found << view;
            }
        }
        return found;
    }

    test::FakeDesktopScreens screens = test::FakeDesktopScreens::single();
    UserDefaults defaults;
    test::FakePanelTimers timers;
    SystemAppearance desktop{QDBusConnection(QStringLiteral("no-desktop-bus"))};
};

// A session that never asks never has the panel; the first answer, or an error before
// any, makes the one panel every later answer reuses.
TEST_F(PanelAnswerTest, ThePanelIsMadeForTheFirstAnswer) {
    // Both ways of first showing something are run, each with a fresh PanelAnswer.
    for (const bool errorFirst : {false, true}) {
        SCOPED_TRACE(errorFirst);
        {
            PanelAnswer answer([](const QString&) {}, [] {},
                               {screens, defaults, timers.factory(), &desktop});
            // Hiding before anything was shown must not create the panel.
            answer.hide();
            EXPECT_FALSE(answer.isStreaming());
            EXPECT_TRUE(views().isEmpty());

            if (errorFirst) {
                answer.showError(QStringLiteral("The assistant is unavailable."));
            } else {
                answer.begin(QStringLiteral("What is the capital of France?"));
                EXPECT_TRUE(answer.isStreaming());
                answer.appendToken(QStringLiteral("Paris."));
                answer.finishStreaming();
                EXPECT_FALSE(answer.isStreaming());
            }
            ASSERT_EQ(views().size(), 1);
            EXPECT_TRUE(views().first()->isVisible());
            AnswerPanelView* first = views().first();

            answer.hide();
            EXPECT_FALSE(first->isVisible());
            answer.begin(QStringLiteral("And of Spain?"));
            // The second question reuses the very same widget instead of adding another.
            EXPECT_EQ(views(), QList<AnswerPanelView*>{first});
            EXPECT_TRUE(first->isVisible());
        }
        EXPECT_TRUE(views().isEmpty()) << "the panel goes with the session's answer panel";
    }
}

}  // namespace
}  // namespace halvoro
