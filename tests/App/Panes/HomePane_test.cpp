/*
 * Tests the home dashboard in two layers: the DashboardText helpers that turn counts and fractions
 * into shown text and bar widths, and a HomePaneView built over a HomeModel whose store factory
 * returns either no store or an in-memory LocalStore seeded with dictation log entries. Each pane
 * test shows the pane and waits until the model's load state settles. It then spins the event loop
 * briefly so the view can swap in its content widget. Finally it reads that content by object name
 * ("homeUnavailable", "homeLoading", "homeReady") and through its KitText, StatTile, StatCard and
 * BarRow children.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <cmath>
#include <limits>

#include "App/MainWindow/HomeModel.h"
#include "App/Panes/ActivityContent.h"
#include "App/Panes/BarRow.h"
#include "App/Panes/DashboardText.h"
#include "App/Panes/HomePaneView.h"
#include "App/Panes/MiniToggle.h"
#include "App/Panes/ModesShortcutsPanel.h"
#include "App/Panes/PersonalizationContent.h"
#include "App/Panes/PersonalizationRing.h"
#include "App/Panes/StatCard.h"
#include "App/Panes/StatTile.h"
#include "App/Panes/UsageBarsCard.h"
#include "Platform/UserDefaults.h"
#include "Store/LocalStore.h"
#include "Store/StoreTestSupport.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/UiKit.h"

using namespace halvoro;
using namespace std::chrono_literals;

// The cases pin both shapes of a duration. Under an hour it shows minutes and zero-padded seconds;
// from an hour on it shows hours and zero-padded minutes, with seconds dropped. Part seconds are
// cut off, so 59,999 ms is "59s", and hours never roll into days: 90,061,000 ms is 90,061 s, which
// is 25h 1m 1s and shows as "25h 01m".
TEST(DashboardTextTest, Durations) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0s"},
        {59'999, "59s"},
        {60'000, "1m 00s"},
        {754'000, "12m 34s"},
        {3'599'999, "59m 59s"},
        {3'600'000, "1h 00m"},
        {5'400'000, "1h 30m"},
        {90'061'000, "25h 01m"},
    };
    for (const auto& [ms, text] : cases) {
        // Streaming the milliseconds names the failing case in the message.
        EXPECT_EQ(DashboardText::duration(ms).toStdString(), text) << ms;
    }
}

TEST(DashboardTextTest, PercentagesAndShares) {
    EXPECT_EQ(DashboardText::percent(0.5), "50%");
    // Percentages round to the nearest whole: 2/3 is 66.67% and shows 67%, and 1/8 is 12.5%, which
    // rounds up to 13%.
    EXPECT_EQ(DashboardText::percent(2.0 / 3.0), "67%");
    EXPECT_EQ(DashboardText::percent(1.0 / 8.0), "13%");
    EXPECT_EQ(DashboardText::percent(1), "100%");
    EXPECT_EQ(DashboardText::percent(0), "0%");

    struct Case {
        std::vector<std::int64_t> counts;
        QStringList shown;
    };
    // Five counts summing to 100 yield only four shares, so the shares shown are capped at four.
    // {1, 2} gives 1/3 and 2/3, shown as 33% and 67%. All-zero counts give 0% each rather than a
    // division by zero, and no items give no shares.
    const Case cases[] = {
        {{50, 20, 10, 10, 10}, {"50%", "20%", "10%", "10%"}},
        {{1, 2}, {"33%", "67%"}},
        {{0, 0}, {"0%", "0%"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<UsageCount> items;
        for (std::int64_t count : c.counts) {
            // Keys come from the list's current size (k0, k1, ...), so each item's key is
            // distinct.
            items.push_back({QString("k%1").arg(items.size()), count});
        }
        QStringList shown;
        for (const auto& [key, share] : DashboardText::usageShares(items)) {
            shown.append(DashboardText::percent(share));
        }
        EXPECT_EQ(shown, c.shown);
    }

    // A zero, negative or NaN fraction falls back to the least fill given as the third argument. A
    // fraction above 1 is held to the full width (2 of 200 gives 200), and 0.5 of 200 gives 100.
    EXPECT_DOUBLE_EQ(DashboardText::barFill(200, 0, 6), 6);
    EXPECT_DOUBLE_EQ(DashboardText::barFill(200, -1, 4), 4);
    EXPECT_DOUBLE_EQ(DashboardText::barFill(200, std::nan(""), 6), 6);
    EXPECT_DOUBLE_EQ(DashboardText::barFill(200, 2, 6), 200);
    EXPECT_DOUBLE_EQ(DashboardText::barFill(200, 0.5, 6), 100);
}

namespace {

// gtest builds a fresh fixture for each test, so each test gets its own UserDefaults.
class HomePaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The kit is installed on the running application before any pane is built; the cast
        // assumes the test binary runs a QApplication.
        UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

    // isVisibleTo(root) keeps the widgets that would be visible whenever root is, so children of
    // hidden pages are left out even if root itself is not on screen.
    template <typename T>
    QList<T*> visible(QWidget* root) const {
        QList<T*> found;
        for (T* widget : root->findChildren<T*>()) {
            if (widget->isVisibleTo(root)) {
                found.append(widget);
            }
        }
        return found;
    }

    // Collects the strings of the visible KitText descendants, in findChildren order.
    QStringList texts(QWidget* root) const {
        QStringList shown;
        for (KitText* text : visible<KitText>(root)) {
            shown.append(text->text());
        }
        return shown;
    }

    UserDefaults defaults;
};

}  // namespace

TEST_F(HomePaneTest, WithoutAStoreItSaysUsageDataIsUnavailable) {
    // A factory returning an empty shared_ptr gives the model no store, which must end in the
    // unavailable state.
    HomeModel model([] { return std::shared_ptr<LocalStore>(); }, defaults);
    HomePaneView pane(&model);
    pane.resize(900, 800);
    pane.show();
    ASSERT_TRUE(
        test::waitUntil([&] { return model.state() == HomeModel::LoadState::unavailable; }, 10s));
    // The brief spin lets the view react to the state change before its content is read.
    test::spin(20ms);
    EXPECT_EQ(pane.content()->objectName(), "homeUnavailable");
    EXPECT_TRUE(texts(pane.content()).contains("Usage data is unavailable"));
}

TEST_F(HomePaneTest, AnEmptyLogShowsZerosDashesAndNoData) {
    auto store = *LocalStore::inMemory();
    HomeModel model([store] { return store; }, defaults);
    HomePaneView pane(&model);
    pane.resize(1000, 900);
    pane.show();
    // This is checked straight after show, before the background read can finish, so the loading
    // page must already be in place.
    EXPECT_EQ(pane.content()->objectName(), "homeLoading");
    ASSERT_TRUE(test::waitUntil([&] { return model.state() == HomeModel::LoadState::ready; }, 10s));
    test::spin(20ms);
    ASSERT_EQ(pane.content()->objectName(), "homeReady");
    const QList<StatTile*> tiles = pane.content()->findChildren<ActivityContent*>()[0]->tiles();
    QStringList values;
    for (StatTile* tile : tiles) {
        values.append(tile->value()->text());
    }
    // With no entries, the third tile shows an em dash in place of a number, while the others show
    // zero counts and zero durations.
    EXPECT_EQ(values, QStringList({"0", "0s", "—", "0s"}));
    EXPECT_EQ(tiles[2]->unit(), nullptr) << "no unit after a dash";
    EXPECT_EQ(tiles[0]->caption()->text(), "0 this week · this device");
    EXPECT_EQ(tiles[3]->caption()->text(), "vs typing at 40 WPM");
    EXPECT_EQ(pane.content()->findChildren<StatCard*>()[0]->tile()->value()->text(), "—");
    // The no-data sentence must appear exactly twice among the visible texts.
    EXPECT_EQ(texts(pane.content()).count("Not enough data yet."), 2);
}

// A read started while the pane is hidden stands for its next showing, which then shows the
// figures at once; a later showing reads afresh.
TEST_F(HomePaneTest, AReadBeforeShowingStandsForThatShowingOnly) {
    auto store = *LocalStore::inMemory();
    HomeModel model([store] { return store; }, defaults);
    HomePaneView pane(&model);
    pane.resize(1000, 900);
    // The read starts while the pane is hidden; the figures are not shown until it completes.
    pane.loadBeforeShowing();
    EXPECT_FALSE(pane.showsItsFigures());
    ASSERT_TRUE(test::waitUntil([&] { return pane.showsItsFigures(); }, 10s));
    EXPECT_EQ(pane.content()->objectName(), "homeReady");
    pane.show();
    EXPECT_EQ(pane.content()->objectName(), "homeReady");
    pane.hide();
    pane.show();
    // The earlier read was spent on the first showing, so this showing starts over on the loading
    // page.
    EXPECT_EQ(pane.content()->objectName(), "homeLoading");
    ASSERT_TRUE(test::waitUntil([&] { return pane.showsItsFigures(); }, 10s));
    // Shown, it never reads ahead of a showing.
    pane.loadBeforeShowing();
    EXPECT_TRUE(pane.showsItsFigures());
}

// In a pane as wide as the main window leaves it, the week's caption and an app's name
// have room and are shown whole, not cut short.
TEST_F(HomePaneTest, TextsAreWholeWhereTheirRowHasRoom) {
    auto store = *LocalStore::inMemory();
    // createdAt counts seconds; entries a minute apart all fall within the last few minutes.
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < 4; ++i) {
        DictationLogEntry entry;
        entry.id = QString("d%1").arg(i);
        entry.createdAt = now - 60 * i;
        entry.appBundleID = "Thunderbird";
        entry.success = true;
        entry.durationMs = 30'000;
        entry.billableWords = 300;
        test::value(store->dictationLog.insert(entry, false));
    }
    HomeModel model([store] { return store; }, defaults);
    HomePaneView pane(&model);
    pane.resize(1080 - 212, 741);
    pane.show();
    ASSERT_TRUE(test::waitUntil([&] { return model.state() == HomeModel::LoadState::ready; }, 10s));
    test::spin(20ms);
    // A text is whole when its content width is at least the pixel advance of its string in its
    // own font, so no elision could occur.
    const auto whole = [](const KitText* text) {
        return text->contentsRect().width() >= text->fontMetrics().horizontalAdvance(text->text());
    };
    const KitText* week =
        pane.content()->findChildren<ActivityContent*>()[0]->tiles()[0]->caption();
    // Four entries of 300 billable words each make 1200.
    EXPECT_EQ(week->text(), "1200 this week · this device");
    EXPECT_TRUE(whole(week)) << week->width();
    const auto apps = pane.content()->findChildren<UsageBarsCard*>();
    ASSERT_EQ(apps.size(), 1);
    // The first KitText of the top row is expected to be the app's name.
    const auto names = apps[0]->rows()[0]->findChildren<KitText*>();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names[0]->text(), "Thunderbird");
    EXPECT_TRUE(whole(names[0])) << names[0]->width();
}

TEST_F(HomePaneTest, ASeededLogShowsItsFiguresAndBars) {
    auto store = *LocalStore::inMemory();
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < 4; ++i) {
        DictationLogEntry entry;
        entry.id = QString("d%1").arg(i);
        entry.createdAt = now - 60 * i;
        // Three entries go to Mail and one to Notes; the Notes entry is also the one that failed.
        entry.appBundleID = i < 3 ? "org.example.Mail" : "org.example.Notes";
        entry.success = i != 3;
        entry.durationMs = 30'000;
        entry.billableWords = 25;
        test::value(store->dictationLog.insert(entry, false));
    }
    HomeModel model([store] { return store; }, defaults);
    HomePaneView pane(&model);
    pane.resize(1000, 900);
    pane.show();
    ASSERT_TRUE(test::waitUntil([&] { return model.state() == HomeModel::LoadState::ready; }, 10s));
    test::spin(20ms);
    const QList<StatTile*> tiles = pane.content()->findChildren<ActivityContent*>()[0]->tiles();
    // The failed entry still counts toward the total: 4 × 25 = 100 words.
    EXPECT_EQ(tiles[0]->value()->text(), "100");
    // 4 × 30,000 ms = 120,000 ms, shown as "2m 00s".
    EXPECT_EQ(tiles[1]->value()->text(), "2m 00s");
    // Three of four entries succeeded, giving 75%.
    EXPECT_EQ(pane.content()->findChildren<StatCard*>()[0]->accessibleName(),
              "Injection reliability 75%");
    const auto apps = pane.content()->findChildren<UsageBarsCard*>();
    ASSERT_EQ(apps.size(), 1) << "apps have bars; languages have no data";
    ASSERT_EQ(apps[0]->rows().size(), 2);
    // Mail holds 3 of the 4 entries, so it leads at 75%.
    EXPECT_EQ(apps[0]->rows()[0]->accessibleName(), "org.example.Mail 75%");
    // grab forces a full paint with real data, so the painting code runs at least once; the image
    // itself is discarded.
    pane.grab();
}

TEST_F(HomePaneTest, EveryTextSelectsByMouseAndKeyboardWithoutBecomingATabStop) {
    auto store = *LocalStore::inMemory();
    DictationLogEntry entry;
    entry.id = "d1";
    entry.createdAt = QDateTime::currentSecsSinceEpoch();
    entry.appBundleID = "org.example.Mail";
    entry.success = true;
    entry.durationMs = 30'000;
    entry.billableWords = 12;
    test::value(store->dictationLog.insert(entry, false));
    HomeModel model([store] { return store; }, defaults);
    HomePaneView pane(&model);
    pane.resize(1000, 900);
    pane.show();
    ASSERT_TRUE(test::waitUntil([&] { return model.state() == HomeModel::LoadState::ready; }, 10s))
        << static_cast<int>(model.state());
    test::spin(20ms);

    // Header, pill, ring number and bar labels are texts too, not paint.
    const QStringList shown = texts(&pane);
    for (const QString& expected :
         {QString("WELCOME BACK"), QString("Speak naturally, write perfectly."), QString("Ready"),
          QString("org.example.Mail"), QString("100%")}) {
        EXPECT_TRUE(shown.contains(expected)) << expected.toStdString();
    }
    for (KitText* text : pane.findChildren<KitText*>()) {
        SCOPED_TRACE(text->text().toStdString());
        // testFlags passes only when both selection flags are set.
        EXPECT_TRUE(text->textInteractionFlags().testFlags(Qt::TextSelectableByMouse |
                                                           Qt::TextSelectableByKeyboard));
        EXPECT_EQ(text->focusPolicy(), Qt::ClickFocus) << "Tab keeps to the controls";
    }

    KitText* title = nullptr;
    for (KitText* text : pane.findChildren<KitText*>()) {
        if (text->text() == "Speak naturally, write perfectly.") {
            title = text;
        }
    }
    ASSERT_NE(title, nullptr);
    // Clicking at x = 1, halfway down, gives focus through ClickFocus and puts the cursor at the
    // start of the text.
    QTest::mouseClick(title, Qt::LeftButton, Qt::NoModifier, QPoint(1, title->height() / 2));
    EXPECT_TRUE(title->hasFocus());
    // Shift+End extends the selection from the start to the end of the text.
    QTest::keyClick(title, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(title->selectedText(), "Speak naturally, write perfectly.");
    QTest::keyClick(title, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Speak naturally, write perfectly.");
}

// A signal's bare bar: 7 high with a 4-wide stub at 0; a named share's: 9 high, 6 wide.
TEST_F(HomePaneTest, BareBarsAndSharesKeepTheirLeastFill) {
    // Each case builds one bar kind and states its bar height and the fill width it keeps at a
    // fraction of 0.
    struct Case {
        const char* name;
        std::function<BarRow*()> make;
        qreal height;
        qreal emptyFill;
    };
    const std::vector<Case> cases = {
        {"bare", [] { return new BarRowBare(0.0); }, 7, 4},
        {"share", [] { return new BarRow(QStringLiteral("Mail"), 0.0, false); }, 9, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<BarRow> bar(c.make());
        // The row is far wider than the stub, so an empty bar still shows its least fill instead
        // of nothing.
        bar->resize(400, 20);
        EXPECT_EQ(bar->barRect().height(), c.height);
        EXPECT_EQ(bar->fillRect().width(), c.emptyFill);
    }
    // At a fraction of 1, the fill spans the whole 240-pixel width.
    BarRowBare full(1.0);
    full.resize(240, 7);
    EXPECT_EQ(full.fillRect().width(), 240);

    // The personalization card draws one bare bar per signal.
    PersonalizationContent content{PersonalizationScore(PersonalizationInputs{})};
    EXPECT_FALSE(content.findChildren<BarRow*>().isEmpty());
    for (BarRow* bar : content.findChildren<BarRow*>()) {
        EXPECT_TRUE(bar->accessibleName().isEmpty()) << "a bare bar carries no text";
    }
}

TEST_F(HomePaneTest, RingMiniToggleAndDividers) {
    // The ring's sweep is total / 100 × 360 degrees: 57 gives 205.2 and 100 gives a full circle.
    for (const auto& [total, sweep] :
         std::vector<std::pair<int, double>>{{0, 0}, {57, 205.2}, {100, 360}}) {
        PersonalizationRing ring(total);
        EXPECT_NEAR(ring.sweep(), sweep, 1e-9);
        ring.grab();  // 0 draws the track only
    }
    PersonalizationInputs inputs;
    PersonalizationContent content{PersonalizationScore(inputs)};
    // Only the label's frame is checked, so the test holds whatever score the default inputs
    // produce.
    EXPECT_TRUE(content.accessibleName().startsWith("Personalization "));
    EXPECT_TRUE(content.accessibleName().endsWith(" of 100"));

    MiniToggle off(false);
    MiniToggle on(true);
    EXPECT_EQ(off.fill(), HalvoroTheme::track());
    EXPECT_EQ(on.fill(), HalvoroTheme::violet());
    // The off knob sits at the left inset and the on knob ends at x = 36.
    EXPECT_EQ(off.knobRect().left(), 2);
    EXPECT_EQ(on.knobRect().right(), 36);

    // Builds n bindings with distinct ids and all other fields left at their defaults.
    auto bindings = [](int n) {
        std::vector<ActionBinding> list;
        for (int i = 0; i < n; ++i) {
            ActionBinding b;
            b.id = QString("b%1").arg(i);
            list.push_back(b);
        }
        return list;
    };
    // Dividers go only between rows: 1 binding has none and 3 have 2.
    EXPECT_EQ(ModesShortcutsPanel(bindings(1)).dividerCount(), 0);
    EXPECT_EQ(ModesShortcutsPanel(bindings(3)).dividerCount(), 2);
}
