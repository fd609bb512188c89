// The rule a notice the app found on its own waits by: held while a first-run window, a
// popup or a dictation is in the way, shown once when none is left.
#include "App/NoticeWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMenu>

#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::spin;
using test::waitUntil;

struct World {
    bool firstRunWindows = false;
    bool dictation = false;
    int shown = 0;
    QStringList shownWhat;

    NoticeWait::Conditions conditions() {
        return {[this] { return firstRunWindows; }, [this] { return dictation; }};
    }
    std::function<void()> notice(const QString& what) {
        return [this, what] {
            ++shown;
            shownWhat << what;
        };
    }
};

TEST(NoticeWaitTest, WaitsForWhatIsInTheWayAndShowsOnceWhenNothingIs) {
    struct Case {
        const char* name;
        bool firstRunWindows;
        bool popup;
        bool dictation;
        const char* waitsFor;  // null: shown at once
    };
    const Case cases[] = {
        {"nothing in the way", false, false, false, nullptr},
        {"a first-run window", true, false, false, "sign-in and the walkthrough are done"},
        {"a popup", false, true, false, "the menu closes"},
        {"a dictation", false, false, true, "the dictation ends"},
        {"all of them: the first-run window first", true, true, true,
         "sign-in and the walkthrough are done"},
        {"a popup during a dictation", false, true, true, "the menu closes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.firstRunWindows = c.firstRunWindows;
        world.dictation = c.dictation;
        QMenu menu;
        menu.addAction("Open Halvoro");
        if (c.popup) {
            menu.popup(QPoint(10, 10));
            ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        }
        NoticeWait wait(world.conditions());
        wait.hold(world.notice("release"));
        if (c.waitsFor == nullptr) {
            EXPECT_EQ(wait.waitsFor(), nullptr);
            EXPECT_EQ(world.shown, 1);
            EXPECT_FALSE(wait.isHolding());
        } else {
            EXPECT_STREQ(wait.waitsFor(), c.waitsFor);
            EXPECT_EQ(world.shown, 0);
            EXPECT_TRUE(wait.isHolding());
        }
        menu.hide();
        spin(20ms);
    }
}

// Nothing tells the owner when a popup closes or a dictation's words have landed: the wait
// sees both itself. Any popup counts, not only the tray's menu.
TEST(NoticeWaitTest, ShowsByItselfOnceAnyPopupClosesAndTheDictationHasEnded) {
    World world;
    QComboBox combo;
    combo.addItems({"English", "日本語"});
    combo.show();
    combo.showPopup();
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    world.dictation = true;
    NoticeWait wait(world.conditions());
    wait.hold(world.notice("release"));
    EXPECT_STREQ(wait.waitsFor(), "the menu closes");

    combo.hidePopup();  // the list closes while the words are still on their way
    spin(50ms);
    EXPECT_EQ(world.shown, 0);
    EXPECT_STREQ(wait.waitsFor(), "the dictation ends");

    world.dictation = false;
    ASSERT_TRUE(
        waitUntil([&] { return world.shown == 1; }, NoticeWait::dictationPollInterval + 500ms));
    spin(NoticeWait::dictationPollInterval + 100ms);
    EXPECT_EQ(world.shown, 1) << "once";

    // A popup that opens and closes later, with nothing held, shows nothing again.
    combo.showPopup();
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    combo.hidePopup();
    spin(50ms);
    EXPECT_EQ(world.shown, 1);
}

TEST(NoticeWaitTest, TheOwnersRetryEndsTheFirstRunWait) {
    World world;
    world.firstRunWindows = true;
    NoticeWait wait(world.conditions());
    wait.hold(world.notice("release"));
    spin(NoticeWait::dictationPollInterval + 100ms);
    EXPECT_EQ(world.shown, 0) << "not polled: the owner says when a window went";
    world.firstRunWindows = false;
    wait.retry();
    EXPECT_EQ(world.shown, 1);
    wait.retry();
    EXPECT_EQ(world.shown, 1);
}

// A newer notice takes the held one's place; a dropped one never shows.
TEST(NoticeWaitTest, ANewerNoticeReplacesTheHeldOneAndADroppedOneNeverShows) {
    World world;
    world.dictation = true;
    NoticeWait wait(world.conditions());
    wait.hold(world.notice("9.9"));
    wait.hold(world.notice("10.0"));
    world.dictation = false;
    ASSERT_TRUE(waitUntil([&] { return world.shown > 0; }, 2s));
    EXPECT_EQ(world.shownWhat, QStringList{"10.0"});

    world.dictation = true;
    wait.hold(world.notice("10.1"));
    wait.drop();
    world.dictation = false;
    spin(NoticeWait::dictationPollInterval + 200ms);
    EXPECT_EQ(world.shownWhat, QStringList{"10.0"});
}

// The wait goes before its owner's world: a wait destroyed while a popup holds its notice
// back leaves nothing behind that would call it.
TEST(NoticeWaitTest, AWaitGoneWhileAPopupIsOpenLeavesNothingBehind) {
    World world;
    QMenu menu;
    menu.addAction("Quit");
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    {
        NoticeWait wait(world.conditions());
        wait.hold(world.notice("release"));
    }
    menu.hide();
    spin(50ms);
    EXPECT_EQ(world.shown, 0);
}

}  // namespace
}  // namespace halvoro
