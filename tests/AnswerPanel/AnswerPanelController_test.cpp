/*
 * End-to-end tests of AnswerPanelController, driven only through its public calls (begin,
 * appendToken, finishStreaming, showError, hide, close, insert, copy). Each test checks the
 * resulting AnswerPanelState, the AnswerPanelView widgets and pixels, saved size preferences, the
 * clipboard and the log lines. The fixture wires the controller to fake screens, an in-memory
 * UserDefaults, fake timers and a SystemAppearance with no portal, and records the insert and
 * close callbacks. Copy and insert results are awaited with waitUntil because the plain text is
 * produced later. The appearance tests run a private D-Bus session with a fake settings portal and
 * judge the drawn card by its lightness.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include "AnswerPanel/AnswerMarkdown.h"
#include "AnswerPanel/AnswerPanelController.h"
#include "AnswerPanel/AnswerPanelView.h"
#include "AnswerPanel/ElidedLabel.h"
#include "AnswerPanel/MarkdownText.h"
#include "AnswerPanel/PanelButton.h"
#include "Indicator/ActivitySpinner.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroTheme/SystemAppearance.h"
#include "support/Auth/LogCapture.h"
#include "support/LineHandler.h"
#include "support/Panels/FakeDesktopScreens.h"
#include "support/Panels/FakePanelTimer.h"
#include "support/Panels/PanelTestUtil.h"
#include "support/ServiceProcess.h"
#include "support/TestUtil.h"
#include "support/UiKit/DarkDesktop.h"
#include "support/UiKit/FakeSettingsPortal.h"

namespace halvoro {
namespace {

using State = AnswerPanelState;

class AnswerPanelControllerTest : public testing::Test {
  protected:
    void SetUp() override {
        test::installUiKit();
        // Seeding the clipboard lets a test tell a real copy apart from none, as
        // BlankAnswerCopiesAndInsertsNothing does.
        QGuiApplication::clipboard()->setText("before");
    }

    AnswerPanelController& make() {
        // Each call replaces the previous controller. The insert callback records both the text
        // and the controller's state at that moment, which lets CopyAndInsertUsePlainText check
        // that the panel is already hidden when the text is handed over.
        controller_ = std::make_unique<AnswerPanelController>(
            [this](const QString& text) {
                inserted << text;
                stateAtInsert = controller_->state();
            },
            [this] { ++closes; },
            AnswerPanelController::Dependencies{screens, defaults, timers.factory(), &desktop});
        return *controller_;
    }
    // A controller whose "auto" follows `appearance`.
    AnswerPanelController& makeFollowing(SystemAppearance& appearance) {
        // Same as make but with callbacks that do nothing, and with the SystemAppearance passed
        // in. The caller must keep that appearance alive until controller_ is reset.
        controller_ = std::make_unique<AnswerPanelController>(
            [](const QString&) {}, [] {},
            AnswerPanelController::Dependencies{screens, defaults, timers.factory(), &appearance});
        return *controller_;
    }
    // The tests take the most recently created fake timer to be the controller's debounce for
    // saving a user resize.
    test::FakePanelTimer& liveResize() { return timers[timers.size() - 1]; }
    // The panel's frame in the fake screens' coordinates, used to check placement.
    QRectF frame() const { return screens.windowFrame(controller_->panel()); }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    // One screen whose usable frame is 1280 × 775, as the centring arithmetic in StreamingSession
    // assumes.
    test::FakeDesktopScreens screens = test::FakeDesktopScreens::single();
    UserDefaults defaults;
    test::FakePanelTimers timers;
    test::LogCapture log{"com.halvoro.Halvoro.answerPanel"};
    // No portal on this bus: the application's palette decides.
    SystemAppearance desktop{QDBusConnection(QStringLiteral("no-desktop-bus"))};
    QStringList inserted;
    // Written only by make's insert callback, so it is meaningful only once inserted is non-empty.
    State stateAtInsert;
    int closes = 0;
    // Declared last so it is destroyed first, before the screens, defaults, timers and appearance
    // it was given.
    std::unique_ptr<AnswerPanelController> controller_;
};

TEST_F(AnswerPanelControllerTest, FreshControllerShowsNothing) {
    AnswerPanelController& c = make();
    // A new controller starts hidden at the default 560 × 360 size, which corresponds to scale
    // 1.0.
    EXPECT_EQ(c.state(), State::hidden());
    EXPECT_FALSE(c.panel().isVisible());
    EXPECT_EQ(c.panel().size(), QSize(560, 360));
    EXPECT_EQ(c.model().scale(), 1.0);
}

TEST_F(AnswerPanelControllerTest, StreamingSession) {
    AnswerPanelController& c = make();
    c.begin("What is a haiku?");
    EXPECT_EQ(c.state(), State::streaming(""));
    EXPECT_TRUE(c.panel().isVisible());
    // Centred in 1280 × 775; the half point rounds to whole pixels.
    EXPECT_NEAR(frame().left(), 360, 0.5);
    EXPECT_NEAR(frame().top(), 207.5, 0.5);
    // The log counts characters of the accumulated raw text: "A **short**" is 11, and adding "
    // poem." makes 17. The empty token adds no log line.
    c.appendToken("A **short**");
    c.appendToken("");
    c.appendToken(" poem.");
    EXPECT_EQ(c.state(), State::streaming("A **short** poem."));
    c.finishStreaming();
    c.appendToken(" ignored");
    EXPECT_EQ(c.state(), State::displaying("A **short** poem."));
    // The expected log holds two "hidden" lines, one after hide and one after the late
    // finishStreaming, while the panel stays hidden.
    c.hide();
    c.finishStreaming();
    EXPECT_FALSE(c.panel().isVisible());
    EXPECT_EQ(log.lines(), QStringList({
                               "info Answer panel -> streaming(0 chars)",
                               "info Answer panel -> streaming(11 chars)",
                               "info Answer panel -> streaming(17 chars)",
                               "info Answer panel -> displaying(17 chars)",
                               "info Answer panel hidden",
                               "info Answer panel hidden",
                           }));
}

// Every operation is applied to a fresh controller in each of four start states. From displaying,
// appendToken is ignored. From error, only begin, showError, hide and close leave it; appendToken,
// finishStreaming and insert keep the error. insert from streaming or displaying ends hidden.
TEST_F(AnswerPanelControllerTest, TransitionTable) {
    struct Start {
        const char* name;
        std::function<void(AnswerPanelController&)> arrange;
    };
    const Start starts[] = {
        {"streaming", [](auto& c) { c.begin("q"), c.appendToken("t"); }},
        {"displaying", [](auto& c) { c.begin("q"), c.appendToken("t"), c.finishStreaming(); }},
        {"error", [](auto& c) { c.showError("m"); }},
        {"hidden", [](auto&) {}},
    };
    struct Operation {
        const char* name;
        std::function<void(AnswerPanelController&)> act;
        State expected[4];  // from streaming, displaying, error, hidden
    };
    const Operation operations[] = {
        {"begin",
         [](auto& c) { c.begin("q2"); },
         {State::streaming(""), State::streaming(""), State::streaming(""), State::streaming("")}},
        {"appendToken",
         [](auto& c) { c.appendToken("k"); },
         {State::streaming("tk"), State::displaying("t"), State::error("m"), State::hidden()}},
        {"finishStreaming",
         [](auto& c) { c.finishStreaming(); },
         {State::displaying("t"), State::displaying("t"), State::error("m"), State::hidden()}},
        {"showError",
         [](auto& c) { c.showError("m2"); },
         {State::error("m2"), State::error("m2"), State::error("m2"), State::error("m2")}},
        {"hide",
         [](auto& c) { c.hide(); },
         {State::hidden(), State::hidden(), State::hidden(), State::hidden()}},
        {"close",
         [](auto& c) { c.close(); },
         {State::hidden(), State::hidden(), State::hidden(), State::hidden()}},
        {"insert",
         [](auto& c) { c.insert(); },
         {State::hidden(), State::hidden(), State::error("m"), State::hidden()}},
    };
    for (const Operation& op : operations) {
        for (int i = 0; i < 4; ++i) {
            // The trace names both the operation and the start state, so the failing cell of the
            // table is identifiable.
            SCOPED_TRACE(std::string(op.name) + " from " + starts[i].name);
            AnswerPanelController& c = make();
            starts[i].arrange(c);
            op.act(c);
            // Insert acts once the plain text is made.
            test::waitUntil([&] { return c.state() == op.expected[i]; }, std::chrono::seconds(2));
            EXPECT_EQ(c.state(), op.expected[i]);
            // Visibility must agree with the expected state's own isVisible in every cell.
            EXPECT_EQ(c.panel().isVisible(), op.expected[i].isVisible());
        }
    }
}

// Once the panel is shown, a new question or an error keeps wherever the user moved it, even with
// the pointer now elsewhere. Only the model's question changes.
TEST_F(AnswerPanelControllerTest, AVisiblePanelIsNeverMovedByAStateChange) {
    AnswerPanelController& c = make();
    c.begin("q");
    c.finishStreaming();
    c.panel().move(40, 50);
    screens.mouse = {1000, 100};
    c.begin("again");
    c.showError("failed");
    EXPECT_EQ(c.panel().pos(), QPoint(40, 50));
    EXPECT_EQ(c.model().question(), "again");
}

TEST_F(AnswerPanelControllerTest, PlacedOnTheScreenUnderThePointer) {
    // The second screen starts at x = 1280. Centring the 560 × 360 panel in it gives x = 1280 +
    // 680 = 1960 and y = (1080 − 360) / 2 = 360.
    screens.frames = {{0, 0, 1280, 775}, {1280, 0, 1920, 1080}};
    screens.main = screens.frames[0];
    struct Case {
        const char* name;
        QPointF mouse;
        QPointF origin;
    };
    // A pointer at y = 790 is below the first frame's 775, but its x lies on the first screen, and
    // the expected origin is the first screen's centre.
    const Case cases[] = {
        {"second screen", {1500, 500}, {1960, 360}},
        {"over the first screen's panel strip", {100, 790}, {360, 207.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screens.mouse = c.mouse;
        AnswerPanelController& controller = make();
        controller.showError("No network");
        EXPECT_NEAR(frame().left(), c.origin.x(), 0.5);
        EXPECT_NEAR(frame().top(), c.origin.y(), 0.5);
    }
}

// The sizes are written after make but before begin, so begin reads them. Every expected scale
// agrees with min(width / 560, height / 360) capped at 1.45: for example 700 × 400 gives min(1.25,
// 1.11) = 1.11. An oversized request clamps to 1100 × 820, and a non-positive width falls back to
// the default.
TEST_F(AnswerPanelControllerTest, SavedSizeAndScale) {
    struct Case {
        const char* name;
        double width, height;
        QSize size;
        double scale;
    };
    const Case cases[] = {
        {"saved", 700, 400, {700, 400}, 400.0 / 360.0},
        {"beyond the maximum", 2000, 2000, {1100, 820}, 1.45},
        {"not positive", 0, 500, {560, 360}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerPanelController& controller = make();
        defaults.setDouble(AppPreferences::Keys::answerPanelWidth, c.width);
        defaults.setDouble(AppPreferences::Keys::answerPanelHeight, c.height);
        controller.begin("q");
        EXPECT_EQ(controller.panel().size(), c.size);
        EXPECT_DOUBLE_EQ(controller.model().scale(), c.scale);
        EXPECT_FALSE(liveResize().isActive());  // begin's own resize is never saved
    }
}

TEST_F(AnswerPanelControllerTest, SizeIsSavedOnlyAfterTheUsersResize) {
    AnswerPanelController& c = make();
    c.begin("q");
    // Here 700 × 700 gives min(700/560, 700/360) = 1.25. The scale tracks any resize, but only a
    // user gesture arms saving.
    c.panel().resize(700, 700);  // not the user's: nothing to save
    EXPECT_FALSE(liveResize().isActive());
    EXPECT_DOUBLE_EQ(c.model().scale(), 1.25);

    // After userResizeStarted, each resize restarts the 300 ms debounce. Nothing reaches the
    // defaults until the timer fires, and then only the last size (900 × 600) is saved.
    emit c.panel().userResizeStarted();
    c.panel().resize(850, 560);
    c.panel().resize(900, 600);
    EXPECT_EQ(liveResize().delay(), std::chrono::milliseconds(300));
    EXPECT_DOUBLE_EQ(c.model().scale(), 600.0 / 360.0 > 1.45 ? 1.45 : 600.0 / 360.0);
    EXPECT_FALSE(defaults.contains(AppPreferences::Keys::answerPanelWidth));
    ASSERT_TRUE(liveResize().fire());
    EXPECT_EQ(AppPreferences::answerPanelSize(defaults), QSizeF(900, 600));

    // Firing the timer ends the gesture, so later programmatic resizes are neither debounced nor
    // saved.
    c.panel().resize(950, 650);  // the gesture is over
    EXPECT_FALSE(liveResize().isActive());
    c.hide();
    c.panel().resize(560, 360);
    // The saved 900 × 600 replaces the programmatic 560 × 360 when the panel is shown again.
    c.begin("again");
    EXPECT_EQ(c.panel().size(), QSize(900, 600));
}

TEST_F(AnswerPanelControllerTest, DraggingAnEdgeResizesAndSavesOnce) {
    AnswerPanelController& c = make();
    c.begin("q");
    c.finishStreaming();
    AnswerPanelView& view = c.panel();
    // Two pixels inside the right edge counts as the resize grip. A 100-pixel drag widens 560 to
    // 660, saves once, and leaves no timer armed afterwards.
    const QPoint edge(view.width() - 2, view.height() / 2);
    QTest::mousePress(&view, Qt::LeftButton, {}, edge);
    QTest::mouseMove(&view, edge + QPoint(100, 0));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, edge + QPoint(100, 0));
    EXPECT_EQ(view.width(), 660);
    ASSERT_TRUE(liveResize().fire());
    EXPECT_EQ(AppPreferences::answerPanelSize(defaults), QSizeF(660, 360));
    EXPECT_FALSE(liveResize().fire());
}

TEST_F(AnswerPanelControllerTest, CopyAndInsertUsePlainText) {
    AnswerPanelController& c = make();
    c.begin("What's **bold**?");
    c.appendToken("**word**");
    // Copy converts Markdown to plain text ("**word**" becomes "word"), and that result arrives
    // later, hence the wait.
    c.copyAnswer();  // while streaming too: the text so far
    ASSERT_TRUE(test::waitUntil([&] { return clipboard() == "word"; }));
    c.finishStreaming();
    QGuiApplication::clipboard()->setText("before");
    c.copyAnswer();
    ASSERT_TRUE(test::waitUntil([&] { return clipboard() == "word"; }));
    c.copyQuestion();
    // The question is copied verbatim and at once, with no wait and no Markdown stripping.
    EXPECT_EQ(clipboard(), "What's **bold**?");
    // A second click before the text is ready inserts nothing more.
    c.insert();
    c.insert();
    ASSERT_TRUE(test::waitUntil([&] { return !inserted.isEmpty(); }));
    // The short spin gives a second, unwanted insert time to arrive before the list is checked for
    // exactly one entry.
    test::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(inserted, QStringList({"word"}));
    EXPECT_EQ(stateAtInsert, State::hidden());
    // The logged counts are the plain answer's length (4) and the raw question's length (16).
    EXPECT_TRUE(log.contains("info Answer copied (4 chars)"));
    EXPECT_TRUE(log.contains("info Question copied (16 chars)"));
}

TEST_F(AnswerPanelControllerTest, BlankAnswerCopiesAndInsertsNothing) {
    AnswerPanelController& c = make();
    // The question is empty and the answer is whitespace only, so copy and insert have nothing to
    // act on. After log.clear, none of them may log, touch the clipboard, insert or hide the
    // panel.
    c.begin("");
    c.appendToken("  \n\t\n ");
    c.finishStreaming();
    log.clear();
    c.copyAnswer();
    c.copyQuestion();
    c.insert();
    test::spin(std::chrono::milliseconds(100));
    EXPECT_EQ(clipboard(), "before");
    EXPECT_TRUE(inserted.isEmpty());
    EXPECT_TRUE(c.panel().isVisible());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(AnswerPanelControllerTest, Appearance) {
    struct Case {
        const char* preference;
        bool systemDark;
        ResolvedAnswerAppearance expected;
    };
    // With no portal, "auto" follows the application palette. An explicit preference overrides it,
    // and an unrecognised value resolves to light.
    const Case cases[] = {
        {"auto", true, ResolvedAnswerAppearance::dark},
        {"auto", false, ResolvedAnswerAppearance::light},
        {"light", true, ResolvedAnswerAppearance::light},
        {"dark", false, ResolvedAnswerAppearance::dark},
        {"bogus", false, ResolvedAnswerAppearance::light},
    };
    // Puts the application palette back after the loop, since each case replaces it.
    const test::RestoredPalette restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preference);
        defaults.setString(AppPreferences::Keys::answerPanelAppearance, c.preference);
        QApplication::setPalette(c.systemDark ? test::darkDesktopPalette()
                                              : test::stockDesktopPalette());
        AnswerPanelController& controller = make();
        controller.begin("q");
        EXPECT_EQ(controller.model().resolved(), c.expected);
    }
}

// Whether the card, as drawn, is dark: its opaque pixels' mean lightness.
bool looksDark(AnswerPanelView& view) {
    // Delivers pending update events so the grab shows the current state.
    QCoreApplication::sendPostedEvents();
    const QImage image = view.grab().toImage();
    qint64 lightness = 0;
    qint64 count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            // Only nearly opaque pixels count, so translucent ones do not pull the mean. Integer
            // division then compares the mean lightness against the midpoint, 128.
            if (color.alpha() > 200) {
                lightness += color.lightness();
                ++count;
            }
        }
    }
    return count > 0 && lightness / count < 128;
}

// The desktop's portal answers a moment after the application asks, and the first answer of
// a run may come before it: the panel takes the desktop's look all the same, and keeps
// following it while shown. Each case is a fresh desktop with its portal on a private bus;
// the palette says the opposite of the portal, so the look before its answer is the wrong
// one and its arrival shows.
TEST_F(AnswerPanelControllerTest, TheFirstPanelTakesTheDesktopsLook) {
    struct Case {
        const char* preference;
        uint colorScheme;  // 1 dark, 2 light
        bool dark;
    };
    const Case cases[] = {
        {"auto", 1, true},
        {"auto", 2, false},
        {"light", 1, false},
        {"dark", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preference) + (c.colorScheme == 1 ? ", dark" : ", light") +
                     " desktop");
        // Each case gets its own session, so the portal's first answer is always new to the
        // appearance that asks.
        const std::unique_ptr<test::DbusSession> bus = test::DbusSession::start();
        if (!bus) {
            GTEST_SKIP() << "dbus-daemon is not available";
        }
        // Two named connections make the portal and the application separate peers on the same
        // bus.
        QDBusConnection portalBus = QDBusConnection::connectToBus(bus->address(), "portal");
        QDBusConnection appBus = QDBusConnection::connectToBus(bus->address(), "app");
        test::FakeSettingsPortal portal(c.colorScheme);
        ASSERT_TRUE(portalBus.registerVirtualObject(test::FakeSettingsPortal::path, &portal));
        ASSERT_TRUE(portalBus.registerService("org.freedesktop.portal.Desktop"));
        defaults.setString(AppPreferences::Keys::answerPanelAppearance, c.preference);
        const test::RestoredPalette restore;
        // The palette contradicts the portal, so a panel still showing the palette's look fails
        // the check.
        QApplication::setPalette(c.colorScheme == 1 ? test::stockDesktopPalette()
                                                    : test::darkDesktopPalette());
        {
            SystemAppearance desktop(appBus);
            AnswerPanelController& panel = makeFollowing(desktop);
            panel.begin("What is this?");
            // Waits for the portal's answer to reach the appearance before judging the drawn card.
            ASSERT_TRUE(test::waitUntil([&] { return desktop.isDark() == (c.colorScheme == 1); }));
            EXPECT_EQ(looksDark(panel.panel()), c.dark);
            test::saveScreenshot(panel.panel(), QStringLiteral("answer-first-%1-on-%2-desktop")
                                                    .arg(c.preference)
                                                    .arg(c.colorScheme == 1 ? "dark" : "light"));

            // Only "auto" must follow a change signalled while the panel is shown. Explicit looks
            // ignore it.
            if (c.preference == std::string("auto")) {
                portalBus.send(test::FakeSettingsPortal::changedTo(c.colorScheme == 1 ? 2 : 1));
                ASSERT_TRUE(
                    test::waitUntil([&] { return desktop.isDark() != (c.colorScheme == 1); }));
                EXPECT_EQ(looksDark(panel.panel()), !c.dark) << "a change while shown";
            }
            // The controller holds a pointer to the local desktop, so it is destroyed before that
            // object leaves scope.
            controller_.reset();
        }
        // Dropping the named connections lets the next case reconnect under the same names to its
        // new bus.
        QDBusConnection::disconnectFromBus("portal");
        QDBusConnection::disconnectFromBus("app");
    }
}

TEST_F(AnswerPanelControllerTest, ViewFollowsTheState) {
    AnswerPanelController& c = make();
    AnswerPanelView& view = c.panel();
    c.begin("");
    // While streaming, the partial answer stays hidden behind the spinner, and every action except
    // close is disabled.
    c.appendToken("partial answer");
    EXPECT_TRUE(view.spinner()->isVisible());
    EXPECT_FALSE(view.answerText()->isVisible());
    EXPECT_FALSE(view.copyButton()->isEnabled());
    EXPECT_FALSE(view.insertButton()->isEnabled());
    EXPECT_FALSE(view.copyAnswerIcon()->isEnabled());
    EXPECT_FALSE(view.copyQuestionIcon()->isEnabled());
    EXPECT_TRUE(view.closeButton()->isEnabled());

    c.begin("question");
    c.appendToken("# Title\n- item");
    c.finishStreaming();
    EXPECT_FALSE(view.spinner()->isVisible());
    EXPECT_TRUE(view.answerText()->isVisible());
    ASSERT_TRUE(test::waitUntil([&] { return view.answerText()->isContentShown(); }));
    // The displayed text uses the rendered form, with two spaces after the bullet, while the
    // inserted text below uses the plain form with one.
    EXPECT_EQ(view.answerText()->toPlainText(), "Title\n\u2022  item");
    EXPECT_TRUE(view.copyButton()->isEnabled());
    EXPECT_TRUE(view.insertButton()->isEnabled());
    EXPECT_TRUE(view.copyAnswerIcon()->isEnabled());
    EXPECT_TRUE(view.copyQuestionIcon()->isEnabled());

    QTest::mouseClick(view.insertButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !inserted.isEmpty(); }));
    EXPECT_EQ(inserted, QStringList({"Title\n\u2022 item"}));

    // Switching to an error hides Insert and shows a separate close button. Clicking it fires the
    // close callback once and hides the panel.
    c.showError("The assistant is unavailable.");
    EXPECT_FALSE(view.insertButton()->isVisible());
    EXPECT_TRUE(view.errorCloseButton()->isVisible());
    QTest::mouseClick(view.errorCloseButton(), Qt::LeftButton);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(c.state(), State::hidden());
}

// An answer past the length cap shows what came before it with a note that it was cut;
// Copy and Insert give that text, never the note. The next answer starts from nothing.
TEST_F(AnswerPanelControllerTest, AnAnswerOverTheCapIsShownCopiedAndInsertedAsKept) {
    AnswerPanelController& c = make();
    AnswerPanelView& view = c.panel();
    QString answer = "# Long\n";
    // Repeating the line until the text is 20000 characters past kAnswerCap guarantees the cap is
    // crossed. Tokens are sent in 1000-character pieces to mimic streaming.
    while (answer.size() < State::kAnswerCap + 20000) {
        answer += "Some **bold** words and `code`.\n";
    }
    const QString kept = answer.left(State::kAnswerCap);
    c.begin("question");
    for (qsizetype at = 0; at < answer.size(); at += 1000) {
        c.appendToken(answer.mid(at, 1000));
    }
    // The cut is reported only after finishStreaming, never during the stream.
    EXPECT_FALSE(view.cutNote()->isVisible());
    c.finishStreaming();
    EXPECT_TRUE(c.state().isCut());
    EXPECT_TRUE(view.cutNote()->isVisible());
    EXPECT_FALSE(view.cutNote()->text().isEmpty());
    ASSERT_TRUE(test::waitUntil([&] { return view.answerText()->isContentShown(); },
                                std::chrono::seconds(20)));
    // The view keeps exactly the first kAnswerCap characters of raw text, and the note is not part
    // of the document.
    EXPECT_EQ(view.answerText()->raw(), kept);
    EXPECT_FALSE(view.answerText()->toPlainText().contains(view.cutNote()->text()));
    // The note stays under the text at every scroll position: at the answer's top, with its
    // first lines beside it and the cut far below, it must not point at a place.
    QScrollBar* scroll = view.answerText()->verticalScrollBar();
    scroll->setValue(0);
    ASSERT_GT(scroll->maximum(), 0);
    EXPECT_FALSE(view.cutNote()->visibleRegion().isEmpty());
    EXPECT_FALSE(view.cutNote()->text().contains("here", Qt::CaseInsensitive))
        << view.cutNote()->text().toStdString();

    // Copy and Insert must both give the plain form of the kept text. The 20-second waits allow
    // for converting the long text.
    const QString plain = AnswerMarkdown::markdownPlainText(kept);
    c.copyAnswer();
    ASSERT_TRUE(test::waitUntil([&] { return clipboard() == plain; }, std::chrono::seconds(20)));
    c.insert();
    ASSERT_TRUE(test::waitUntil([&] { return !inserted.isEmpty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(inserted, QStringList({plain}));

    // A new question clears the long document and the note, so a short answer shows no cut.
    c.begin("next");
    EXPECT_TRUE(view.answerText()->document()->isEmpty());
    c.appendToken("short");
    c.finishStreaming();
    EXPECT_FALSE(view.cutNote()->isVisible());
}

// The answer's scroll indicator shows only when there is more than the area holds: beside a
// four-line answer nothing is drawn where it would be, beside a long one its handle is, in
// either palette. Measured on the panel as drawn.
TEST_F(AnswerPanelControllerTest, TheScrollIndicatorShowsOnlyWhenThereIsMoreToSee) {
    // Fixes the panel at 560 × 360 so the four-line answer fits and sixty paragraphs overflow.
    AppPreferences::setAnswerPanelSize(560, 360, defaults);
    for (const char* look : {"dark", "light"}) {
        defaults.setString(AppPreferences::Keys::answerPanelAppearance, look);
        AnswerPanelController& c = make();
        AnswerPanelView& view = c.panel();
        // The pixels of the indicator's column that differ from the card beside it.
        const auto indicatorInk = [&] {
            QCoreApplication::sendPostedEvents();
            const QImage image = view.grab().toImage();
            QScrollBar* bar = view.answerText()->verticalScrollBar();
            const QRect box(bar->mapTo(&view, QPoint(0, 0)), bar->size());
            int ink = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                const QRgb card = image.pixel(view.width() - 4, y);
                for (int x = box.left(); x <= box.right(); ++x) {
                    ink += image.pixel(x, y) != card ? 1 : 0;
                }
            }
            return ink;
        };
        // The same controller shows both answers, so a bar left over from the long answer would
        // also be caught by the four-line check.
        for (const bool longAnswer : {false, true}) {
            SCOPED_TRACE(std::string(look) + (longAnswer ? ", a long answer" : ", four lines"));
            c.begin("question");
            c.appendToken(longAnswer ? QString("A line of the answer.\n\n").repeated(60)
                                     : QString("One.\n\nTwo.\n\nThree.\n\nFour."));
            c.finishStreaming();
            ASSERT_TRUE(test::waitUntil([&] { return view.answerText()->isContentShown(); }));
            // A positive scroll maximum is the sign that the content is taller than the area.
            EXPECT_EQ(view.answerText()->verticalScrollBar()->maximum() > 0, longAnswer);
            if (longAnswer) {
                // More than 24 differing pixels is taken as the drawn handle.
                EXPECT_GT(indicatorInk(), 24);
            } else {
                EXPECT_EQ(indicatorInk(), 0);
            }
        }
    }
}

TEST_F(AnswerPanelControllerTest, QuestionKeepsTwoLines) {
    // Limited to two lines, the label keeps the first break as a LineSeparator and joins the rest
    // with spaces. Overlong text ends in an ellipsis, and the height is exactly two line spacings.
    ElidedLabel label(2);
    label.setFixedWidth(300);
    label.setFullText("first\nsecond\nthird");
    EXPECT_EQ(label.text(), QString("first") + QChar::LineSeparator + "second third");
    label.setFullText(QString("word ").repeated(400));
    EXPECT_TRUE(label.text().endsWith(u'\u2026'));
    EXPECT_EQ(label.height(), 2 * label.fontMetrics().lineSpacing());
}

// An error's message may come from a server: one log line each, its controls escaped.
TEST_F(AnswerPanelControllerTest, AnErrorsTextStaysOnItsLogLine) {
    const test::LineHandler lineHandler;
    AnswerPanelController& c = make();
    // Each text from test::forgingTexts must yield exactly one log line, equal to the state line
    // with the message passed through Log::escapedLine.
    for (const QString& text : test::forgingTexts()) {
        log.clear();
        c.showError(text);
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('|').toStdString();
        EXPECT_TRUE(test::isOneLine(log.lines()[0]));
        EXPECT_EQ(log.lines()[0], "info Answer panel -> error(" + Log::escapedLine(text) + ")");
    }
}

TEST_F(AnswerPanelControllerTest, Screenshots) {
    // Sample answer covering every construct the renderer handles: headings, emphasis, code, a
    // link, a wrapping bullet and an ordered item.
    const QString answer =
        "# Three ideas\n"
        "Here is a **short** answer with *emphasis*, `code` and a [link](https://example.com).\n\n"
        "- First point\n- Second point, a little longer so that it wraps onto the next line\n"
        "3. Numbered as written\n## Next steps\nThat is all.";
    for (const char* look : {"dark", "light"}) {
        for (const double scale : {1.0, 1.45}) {
            defaults.setString(AppPreferences::Keys::answerPanelAppearance, look);
            // 812 × 522 is 560 × 360 scaled by 1.45, the maximum scale.
            const QSizeF size = scale > 1 ? QSizeF(812, 522) : QSizeF(560, 360);
            AppPreferences::setAnswerPanelSize(size.width(), size.height(), defaults);
            AnswerPanelController& c = make();
            const QString suffix = QStringLiteral("-%1-%2").arg(look).arg(scale);
            c.begin(
                "Could you give me three ideas for the team offsite next month, with a "
                "short plan for each one and what it would cost us roughly?");
            c.appendToken("# Three");
            test::saveScreenshot(c.panel(), "answer-streaming" + suffix);
            // mid(7) skips "# Three", the seven characters already sent, so the full answer
            // arrives exactly once.
            c.appendToken(answer.mid(7));
            c.finishStreaming();
            ASSERT_TRUE(test::waitUntil([&] { return c.panel().answerText()->isContentShown(); }));
            test::saveScreenshot(c.panel(), "answer-displaying" + suffix);
            c.showError("The assistant didn't answer in time. Try again.");
            test::saveScreenshot(c.panel(), "answer-error" + suffix);
            c.begin("Could you list everything?");
            // Each copy of answer + "\n" is longer than the answer, so cap / size + 1 copies
            // always exceed the cap and produce a cut.
            c.appendToken((answer + "\n").repeated(State::kAnswerCap / answer.size() + 1));
            c.finishStreaming();
            ASSERT_TRUE(c.state().isCut());
            ASSERT_TRUE(test::waitUntil([&] { return c.panel().answerText()->isContentShown(); },
                                        std::chrono::seconds(20)));
            test::saveScreenshot(c.panel(), "answer-cut" + suffix);
        }
    }
}

}  // namespace
}  // namespace halvoro
