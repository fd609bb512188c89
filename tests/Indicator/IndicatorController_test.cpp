/*
 * Builds an IndicatorController over fake screens, a fake timer factory, in-memory defaults and a
 * log capture, then checks what its calls leave in the model, the panel, the screen moves and the
 * log. Its cancel and finish callbacks only count calls. The fakes belong to the fixture, so a
 * test sets the mouse, frames or defaults before make() or between calls. States go in through
 * set(), which may reset the level, transcript and label that setLevel, setTranscript and
 * setModeLabel store.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "Indicator/IndicatorButton.h"
#include "Indicator/IndicatorController.h"
#include "Indicator/IndicatorView.h"
#include "Indicator/WaveformView.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "support/Auth/LogCapture.h"
#include "support/LineHandler.h"
#include "support/Panels/FakeDesktopScreens.h"
#include "support/Panels/FakePanelTimer.h"
#include "support/Panels/PanelTestUtil.h"

namespace halvoro {
namespace {

class IndicatorControllerTest : public testing::Test {
  protected:
    void SetUp() override { test::installUiKit(); }

    // Replaces any earlier controller, so a loop that calls this once per case starts each case
    // fresh while the screens, defaults and log carry over.
    IndicatorController& make() {
        controller_ = std::make_unique<IndicatorController>(
            [this] { ++cancels; }, [this] { ++finishes; },
            IndicatorController::Dependencies{screens, defaults, timers.factory()});
        return *controller_;
    }
    // The newest fake timer, which these tests treat as the controller's automatic hide.
    test::FakePanelTimer& autoHide() { return timers[timers.size() - 1]; }
    // Reads the panel's frame back from the fake screens, so it shows the controller's last move;
    // make() must have run first.
    QRectF frame() const { return screens.windowFrame(controller_->panel()); }

    test::FakeDesktopScreens screens = test::FakeDesktopScreens::single();
    UserDefaults defaults;
    test::FakePanelTimers timers;
    test::LogCapture log{"com.halvoro.Halvoro.indicator"};
    int cancels = 0;
    int finishes = 0;
    std::unique_ptr<IndicatorController> controller_;
};

TEST_F(IndicatorControllerTest, NoticeHidesTwoAndAHalfSecondsAfterTheLastSet) {
    IndicatorController& c = make();
    EXPECT_FALSE(c.panel().isVisible());
    c.set(IndicatorState::notice("Copied"));
    EXPECT_TRUE(c.panel().isVisible());
    EXPECT_EQ(autoHide().delay(), std::chrono::milliseconds(2500));
    c.set(IndicatorState::notice("Copied again"));
    EXPECT_EQ(autoHide().starts(), 2);  // restarted, so it counts from the second call
    // fire() succeeds only on an armed timer; firing it hides the panel and logs the hide as a
    // line of its own.
    ASSERT_TRUE(autoHide().fire());
    EXPECT_EQ(c.model().state(), IndicatorState::hidden());
    EXPECT_FALSE(c.panel().isVisible());
    EXPECT_EQ(log.lines(),
              QStringList({"info Indicator -> notice(Copied)",
                           "info Indicator -> notice(Copied again)", "info Indicator hidden"}));
}

TEST_F(IndicatorControllerTest, ALaterStateCancelsTheAutomaticHide) {
    IndicatorController& c = make();
    c.set(IndicatorState::error("Sign in to dictate"));
    c.set(IndicatorState::recording());
    // Recording stopped the hide the error had armed, so nothing fires and the recording and the
    // visible panel remain.
    EXPECT_FALSE(autoHide().fire());
    EXPECT_EQ(c.model().state(), IndicatorState::recording());
    EXPECT_TRUE(c.panel().isVisible());
    EXPECT_TRUE(log.contains("info Indicator -> error(Sign in to dictate)"));
}

TEST_F(IndicatorControllerTest, DestroyedControllerNeverHides) {
    IndicatorController& c = make();
    c.set(IndicatorState::notice("n"));
    test::FakePanelTimer* timer = &autoHide();
    EXPECT_TRUE(timer->isActive());
    controller_.reset();
    // The timer went with the controller; nothing is left to fire.
    EXPECT_EQ(timers.size(), 1u);
}

TEST_F(IndicatorControllerTest, FieldResetsPerState) {
    struct Case {
        const char* name;
        IndicatorState state;
        float level;
        QString transcript, label;
    };
    // Each row is what survives set() after level 1.7, transcript "live" and label "Ask" were
    // stored: hidden clears all three, recording keeps level and label but drops the transcript,
    // processing keeps all three, and a notice or error keeps level and transcript but drops the
    // label.
    const Case cases[] = {
        {"hidden", IndicatorState::hidden(), 0, "", ""},
        {"recording", IndicatorState::recording(), 1.7f, "", "Ask"},
        {"processing", IndicatorState::processing(), 1.7f, "live", "Ask"},
        {"notice", IndicatorState::notice("n"), 1.7f, "live", ""},
        {"error", IndicatorState::error("e"), 1.7f, "live", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IndicatorController& controller = make();
        controller.setLevel(1.7f);
        controller.setTranscript("live");
        controller.setModeLabel("Ask");
        controller.set(c.state);
        // The level comes back as stored, 1.7, not held to 1.
        EXPECT_EQ(controller.model().level(), c.level);
        EXPECT_EQ(controller.model().transcript(), c.transcript);
        EXPECT_EQ(controller.model().modeLabel(), c.label);
        EXPECT_FALSE(controller.model().accentFinish());
    }
}

TEST_F(IndicatorControllerTest, RecordingReadsTheWaveformStyle) {
    IndicatorController& c = make();
    AppPreferences::setWaveformStyle(AppPreferences::WaveformStyle::monochrome, defaults);
    c.set(IndicatorState::recording());
    EXPECT_EQ(c.model().waveformStyle(), AppPreferences::WaveformStyle::monochrome);
    // An unrecognised stored style: processing does not reread it, and the next recording does and
    // falls back to violet.
    defaults.setString(AppPreferences::Keys::waveformStyle, "sparkly");
    c.set(IndicatorState::processing());
    EXPECT_EQ(c.model().waveformStyle(), AppPreferences::WaveformStyle::monochrome);
    c.set(IndicatorState::recording());
    EXPECT_EQ(c.model().waveformStyle(), AppPreferences::WaveformStyle::violet);
}

TEST_F(IndicatorControllerTest, HiddenTwiceLogsTwice) {
    IndicatorController& c = make();
    // A repeated hidden state is logged again each time.
    c.set(IndicatorState::hidden());
    c.set(IndicatorState::hidden());
    EXPECT_EQ(log.lines(), QStringList({"info Indicator hidden", "info Indicator hidden"}));
}

// An error's text may come from a server: one log line each, its controls escaped.
TEST_F(IndicatorControllerTest, AnErrorsTextStaysOnItsLogLine) {
    const test::LineHandler lineHandler;
    IndicatorController& c = make();
    for (const QString& text : test::forgingTexts()) {
        // Cleared per text so the size check counts only the lines this error wrote.
        log.clear();
        c.set(IndicatorState::error(text));
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('|').toStdString();
        EXPECT_TRUE(test::isOneLine(log.lines()[0]));
        EXPECT_EQ(log.lines()[0], "info Indicator -> error(" + Log::escapedLine(text) + ")");
    }
}

TEST_F(IndicatorControllerTest, LabelWidensThePillAboutItsCentre) {
    IndicatorController& c = make();
    c.set(IndicatorState::recording());
    const QRectF plain = frame();
    const int moves = screens.moves;
    c.setModeLabel("Translate \u2192 German");
    const QRectF labelled = frame();
    // The label adds more than 100 to the width while the centre moves by at most 1 and the top
    // stays put, so the panel grows on both sides alike.
    EXPECT_GT(labelled.width(), plain.width() + 100);
    EXPECT_NEAR(labelled.center().x(), plain.center().x(), 1);
    EXPECT_EQ(labelled.top(), plain.top());
    // The widened pill still keeps at least 30 between its right edge and the panel's.
    EXPECT_LE(c.panel().pillRect().right(), c.panel().width() - 30);
    c.setLevel(0.5f);
    c.setTranscript("words");
    // A new level, a new transcript and the same label again must not refit; only the first label
    // change moved the panel.
    c.setModeLabel("Translate \u2192 German");
    EXPECT_EQ(screens.moves, moves + 1);  // nothing else moves it
}

TEST_F(IndicatorControllerTest, LabelWidenedPillStaysInsideTheVisibleFrame) {
    struct Case {
        const char* name;
        QPointF mouse;
        bool leftEdge;
    };
    // Pointers 5 in from either side of the screen: centring the widened panel on them would cross
    // that side, so the frame is pushed back flush with it.
    const Case cases[] = {
        {"pointer at the left edge", {5, 300}, true},
        {"pointer at the right edge", {1275, 300}, false},
    };
    // Only near-cursor placement follows the pointer; it is stored once for both cases, before any
    // controller is made.
    defaults.setString(AppPreferences::Keys::indicatorPosition, "nearCursor");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screens.mouse = c.mouse;
        IndicatorController& controller = make();
        controller.set(IndicatorState::recording());
        const QRectF plain = frame();
        controller.setModeLabel("Translate \u2192 German");
        const QRectF labelled = frame();
        const QRectF visible = screens.frames.front();
        EXPECT_GT(labelled.width(), plain.width() + 100);
        EXPECT_GE(labelled.left(), visible.left());
        EXPECT_LE(labelled.right(), visible.right());
        EXPECT_EQ(c.leftEdge ? labelled.left() : labelled.right(),
                  c.leftEdge ? visible.left() : visible.right());
        EXPECT_EQ(labelled.top(), plain.top());
    }
}

TEST_F(IndicatorControllerTest, LabelFromAnEarlierDictationIsGoneAtTheNextFit) {
    IndicatorController& c = make();
    c.setModeLabel("Ask");  // hidden: nothing is fitted or moved
    EXPECT_EQ(screens.moves, 0);
    // Hidden clears the label stored while hidden, so the first recording fits without it.
    c.set(IndicatorState::hidden());
    c.set(IndicatorState::recording());
    const int plainWidth = c.panel().width();
    c.setModeLabel("Ask");
    // The label set while recording still widens the panel after the switch to processing, which
    // keeps labels.
    c.set(IndicatorState::processing());
    EXPECT_GT(c.panel().width(), plainWidth);
    c.set(IndicatorState::hidden());
    // Hidden drops the label again, so the next recording returns to the plain width.
    c.set(IndicatorState::recording());
    EXPECT_EQ(c.panel().width(), plainWidth);
}

TEST_F(IndicatorControllerTest, Placement) {
    struct Case {
        const char* name;
        const char* position;  // the stored preference; null for none
        QPointF mouse;
        std::function<QPointF(QSizeF)> origin;
    };
    // The single fake screen is centred at x 640: bottom centre puts the panel's centre there at
    // height 32, and both no value and the unrecognised "top" fall back to it. Near cursor centres
    // on the pointer 24 above it (300 + 24 = 324). A pointer at 765 would put the top at 789 plus
    // the height, past the frame's top at 775, so the panel is lowered to end there.
    const Case cases[] = {
        {"default", nullptr, {100, 100}, [](QSizeF s) { return QPointF(640 - s.width() / 2, 32); }},
        {"bottomCenter",
         "bottomCenter",
         {100, 100},
         [](QSizeF s) { return QPointF(640 - s.width() / 2, 32); }},
        {"unrecognised",
         "top",
         {100, 100},
         [](QSizeF s) { return QPointF(640 - s.width() / 2, 32); }},
        {"nearCursor",
         "nearCursor",
         {600, 300},
         [](QSizeF s) { return QPointF(600 - s.width() / 2, 324); }},
        {"nearCursor at the top",
         "nearCursor",
         {600, 765},
         [](QSizeF s) { return QPointF(600 - s.width() / 2, 775 - s.height()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.position) {
            defaults.setString(AppPreferences::Keys::indicatorPosition, c.position);
        } else {
            defaults.remove(AppPreferences::Keys::indicatorPosition);
        }
        screens.mouse = c.mouse;
        IndicatorController& controller = make();
        controller.set(IndicatorState::recording());
        EXPECT_EQ(frame().topLeft(), c.origin(controller.panel().size()));
    }
}

TEST_F(IndicatorControllerTest, PointerOnASecondaryPanelStripLandsOnTheMainScreen) {
    screens.frames = {{0, 0, 1280, 775}, {1280, 0, 1920, 1055}};
    screens.main = screens.frames[0];
    // x 2000 lies in the second frame's span, but y 1070 is past its top at 1055, so no frame
    // holds the pointer and the main frame is used.
    screens.mouse = {2000, 1070};
    defaults.setString(AppPreferences::Keys::indicatorPosition, "nearCursor");
    IndicatorController& c = make();
    c.set(IndicatorState::recording());
    const QRectF f = frame();
    EXPECT_EQ(f.right(), 1280);  // lowered to the main frame's right edge
    // 1070 + 24 overshoots 775, so the panel is lowered until its top meets the main frame's top.
    EXPECT_EQ(f.top() + f.height(), 775);
}

TEST_F(IndicatorControllerTest, WithoutScreensItStillShows) {
    screens.frames.clear();
    screens.main.reset();
    IndicatorController& c = make();
    c.set(IndicatorState::processing());
    EXPECT_TRUE(c.panel().isVisible());
    // With no frame to place against, the panel shows without being moved.
    EXPECT_EQ(screens.moves, 0);
}

TEST_F(IndicatorControllerTest, ButtonsRunTheActionsAndTheWaveformRunsOnlyWhileRecording) {
    IndicatorController& c = make();
    IndicatorView& view = c.panel();
    EXPECT_FALSE(view.waveform()->isAnimating());
    c.set(IndicatorState::recording());
    EXPECT_TRUE(view.waveform()->isAnimating());
    // Clicks go to the view's own buttons and must reach the callbacks given to make(), once each.
    QTest::mouseClick(view.cancelButton(), Qt::LeftButton);
    QTest::mouseClick(view.finishButton(), Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(finishes, 1);
    c.set(IndicatorState::processing());
    EXPECT_FALSE(view.waveform()->isAnimating());
    EXPECT_FALSE(view.finishButton()->isVisible());
    EXPECT_TRUE(view.cancelButton()->isVisible());
    c.set(IndicatorState::recording());
    // Leaving recording for hidden stops the animation too, not only leaving for processing.
    c.set(IndicatorState::hidden());
    EXPECT_FALSE(view.waveform()->isAnimating());
}

TEST_F(IndicatorControllerTest, PillTakesTheClicksAndKeepsItsSize) {
    IndicatorController& c = make();
    c.set(IndicatorState::recording());
    // 30 × 30 controls, an 84-wide group, 12 apart, 8 × 7 padding; the margin round it.
    EXPECT_EQ(c.panel().pillRect(), QRect(30, 18, 188, 44));
    // The panel is the pill plus 30 on each side across (188 + 60 = 248) and 48 in height (44 + 48
    // = 92), with the pill 18 from the top and 30 from the bottom.
    EXPECT_EQ(c.panel().size(), QSize(248, 92));
    c.set(IndicatorState::notice(QString("A very long notice that goes on ").repeated(8)));
    // A notice far too long for one line stays within the written-out sums: 236 wide and 62 high,
    // room for 2 × 20 of text between 11s.
    EXPECT_LE(c.panel().pillRect().width(), 16 + 16 + 8 + 180 + 16);
    EXPECT_LE(c.panel().pillRect().height(), 11 + 2 * 20 + 11);
}

TEST_F(IndicatorControllerTest, NoticeLinesBreakAtNewlinesAndStopAtTwo) {
    IndicatorController& c = make();
    c.set(IndicatorState::notice("one line"));
    const int oneLine = c.panel().pillRect().height();
    c.set(IndicatorState::notice("first\nsecond"));
    const int twoLines = c.panel().pillRect().height();
    EXPECT_GT(twoLines, oneLine);
    // Four lines take the same height as two, so text past the second line adds no room.
    c.set(IndicatorState::notice("first\nsecond\nthird\nfourth"));
    EXPECT_EQ(c.panel().pillRect().height(), twoLines);
}

TEST_F(IndicatorControllerTest, Screenshots) {
    IndicatorController& c = make();
    c.set(IndicatorState::recording());
    c.setLevel(0.5f);
    test::saveScreenshot(c.panel(), "indicator-recording");
    c.setModeLabel("Translate \u2192 German");
    // Recording is set again after the label and after the style change, because the style is read
    // when recording is entered.
    c.set(IndicatorState::recording());
    AppPreferences::setWaveformStyle(AppPreferences::WaveformStyle::monochrome, defaults);
    c.set(IndicatorState::recording());
    test::saveScreenshot(c.panel(), "indicator-recording-label-monochrome");
    c.set(IndicatorState::processing());
    test::saveScreenshot(c.panel(), "indicator-processing");
    c.set(IndicatorState::notice("Copied to the clipboard"));
    test::saveScreenshot(c.panel(), "indicator-notice");
    c.set(IndicatorState::error(
        "Sign in to dictate. Your session has ended and the assistant needs you again."));
    test::saveScreenshot(c.panel(), "indicator-error");
}

}  // namespace
}  // namespace halvoro
