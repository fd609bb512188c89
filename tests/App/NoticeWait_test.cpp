// The rule the update notices wait by: held while a popup or a dictation is in the way, and
// a first-run window for one the app found on its own; shown once when none is left, told
// whether it had to wait.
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
    std::vector<bool> waited;

    NoticeWait::Conditions conditions() {
        return {[this] { return firstRunWindows; }, [this] { return dictation; }};
    }
    NoticeWait::Notice notice(const QString& what, bool waitsForFirstRun = true) {
        return {[this, what](bool hadToWait) {
                    ++shown;
                    shownWhat << what;
                    waited.push_back(hadToWait);
                },
                waitsForFirstRun};
    }
};

// One the user asked for comes over the first run's windows, never over a popup or a
// dictation.
TEST(NoticeWaitTest, WaitsForWhatIsInTheWayAndShowsOnceWhenNothingIs) {
    struct Case {
        const char* name;
        bool firstRunWindows;
        bool popup;
        bool dictation;
        const char* waitsFor;       // null: shown at once
        const char* askedWaitsFor;  // the same for a notice the user asked for
    };
    const Case cases[] = {
        {"nothing in the way", false, false, false, nullptr, nullptr},
        {"a first-run window", true, false, false, "sign-in and the walkthrough are done", nullptr},
        {"a popup", false, true, false, "the menu closes", "the menu closes"},
        {"a dictation", false, false, true, "the dictation ends", "the dictation ends"},
        {"all of them: the first-run window first", true, true, true,
         "sign-in and the walkthrough are done", "the menu closes"},
        {"a popup during a dictation", false, true, true, "the menu closes", "the menu closes"},
        {"a dictation during the first run", true, false, true,
         "sign-in and the walkthrough are done", "the dictation ends"},
    };
    for (const Case& c : cases) {
        for (const bool asked : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (asked ? ", asked for" : ", found at launch"));
            const char* waitsFor = asked ? c.askedWaitsFor : c.waitsFor;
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
            const char* holdSaid = wait.hold(world.notice("release", !asked));
            if (waitsFor == nullptr) {
                EXPECT_EQ(holdSaid, nullptr);
                EXPECT_EQ(wait.waitsFor(), nullptr);
                EXPECT_EQ(world.waited, std::vector<bool>{false}) << "shown at once";
                EXPECT_FALSE(wait.isHolding());
            } else {
                EXPECT_STREQ(holdSaid, waitsFor);
                EXPECT_STREQ(wait.waitsFor(), waitsFor);
                EXPECT_EQ(world.shown, 0);
                EXPECT_TRUE(wait.isHolding());
                // Everything ends: the notice shows, knowing it waited.
                world.firstRunWindows = world.dictation = false;
                menu.hide();
                wait.retry();
                ASSERT_TRUE(waitUntil([&] { return world.shown == 1; }));
                EXPECT_EQ(world.waited, std::vector<bool>{true});
            }
            menu.hide();
            spin(20ms);
        }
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

// A newer notice takes the held one's place, and one the user asked for shows at once over
// a first-run window the held one waited for; the one it replaced never shows.
TEST(NoticeWaitTest, ANewerNoticeReplacesTheHeldOne) {
    World world;
    world.dictation = true;
    NoticeWait wait(world.conditions());
    wait.hold(world.notice("9.9"));
    wait.hold(world.notice("10.0"));
    world.dictation = false;
    ASSERT_TRUE(waitUntil([&] { return world.shown > 0; }, 2s));
    EXPECT_EQ(world.shownWhat, QStringList{"10.0"});

    world.firstRunWindows = true;
    wait.hold(world.notice("10.0 at launch"));
    EXPECT_TRUE(wait.isHolding());
    EXPECT_EQ(wait.hold(world.notice("10.0 asked for", false)), nullptr);
    EXPECT_EQ(world.shownWhat, (QStringList{"10.0", "10.0 asked for"}));
    EXPECT_EQ(world.waited, (std::vector<bool>{true, false}));
    EXPECT_FALSE(wait.isHolding()) << "the launch's notice went with it";
    world.firstRunWindows = false;
    wait.retry();
    spin(NoticeWait::dictationPollInterval + 200ms);
    EXPECT_EQ(world.shownWhat, (QStringList{"10.0", "10.0 asked for"}));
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
