/*
 * Drives the onboarding controller, its walkthrough window and single step widgets inside a
 * running QApplication. A fake permission reader and a fake practice host stand in for the system.
 * The fixture points the controller's dependencies at a UserDefaults store and at counters for
 * relaunches, sound settings and shortcuts. A test can then check the marker a close wrote and
 * each service it asked for, and the host records the attach, detach and microphone calls in
 * order. Layout tests measure child geometry mapped into the view and sample pixels from a grab of
 * it. settle() processes deferred deletes, so a closed window is really gone before a test goes
 * on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QTranslator>
#include <optional>

#include "App/Onboarding/HotkeyTestContent.h"
#include "App/Onboarding/MicLevelBars.h"
#include "App/Onboarding/MicTestContent.h"
#include "App/Onboarding/OnboardingController.h"
#include "App/Onboarding/PermissionsContent.h"
#include "App/Onboarding/ProgressDots.h"
#include "App/Onboarding/WalkthroughPermissionRow.h"
#include "App/Onboarding/WalkthroughView.h"
#include "App/Onboarding/WelcomeContent.h"
#include "FakePractice.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/Keycap.h"
#include "Support/HalvoroTheme/UiKit.h"

using namespace halvoro;
using halvoro::test::FakePermissionReading;
using halvoro::test::FakePracticeHost;

namespace {

class OnboardingViewsTest : public ::testing::Test {
  public:
    // SetUp runs for each test, so the static flag keeps UiKit::install to one run per process.
    // The clock dependency always returns 0.
    void SetUp() override {
        static bool installed = false;
        if (!installed) {
            UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
            installed = true;
        }
        dependencies.defaults = &defaults;
        dependencies.permissions = &reader;
        dependencies.relaunch = [this] { ++relaunches; };
        dependencies.seconds = [] { return 0.0; };
        dependencies.services.hasSoundSettings = [this] { return soundSettings; };
        dependencies.services.openSoundSettings = [this] { ++soundSettingsOpened; };
    }

    // Each controller gets the fixture's host and a shortcuts callback that counts opens; show()
    // still has to be called before it has a window.
    std::unique_ptr<OnboardingController> makeController() {
        auto controller = std::make_unique<OnboardingController>(dependencies);
        controller->setHost(&host);
        controller->setOpenShortcuts([this] { ++shortcutsOpened; });
        return controller;
    }

    // Valid only while a window is open; the window's content is cast to the walkthrough view.
    static WalkthroughView& viewOf(OnboardingController& controller) {
        return *qobject_cast<WalkthroughView*>(controller.window()->content());
    }

    // Presses primary until the step is current, so the step must come later in the flow of the
    // mode shown.
    static void goTo(OnboardingController& controller, const OnboardingStep& step) {
        while (controller.model()->flow().current() != step) {
            controller.model()->primary();
        }
    }

    // Deferred deletes are sent first so widgets closed with deleteLater are gone before other
    // pending events run.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    UserDefaults defaults;
    FakePermissionReading reader;
    FakePracticeHost host;
    OnboardingController::Dependencies dependencies;
    bool soundSettings = true;
    int relaunches = 0;
    int soundSettingsOpened = 0;
    int shortcutsOpened = 0;
};

// A second show while open keeps the first show's mode and step. It only starts an immediate read,
// the second, and polling goes on.
TEST_F(OnboardingViewsTest, ShowWhileOpenKeepsTheWindowItsModeAndStep) {
    auto controller = makeController();
    controller->show(OnboardingMode::fullWalkthrough);
    auto* window = controller->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Welcome to Halvoro"));
    EXPECT_EQ(window->size(), QSize(720, 560));
    EXPECT_EQ(reader.reads, 1);  // the first read at once
    reader.answer();
    controller->model()->primary();
    controller->show(OnboardingMode::permissionsOnly);
    EXPECT_EQ(controller->window(), window);
    EXPECT_EQ(controller->mode(), OnboardingMode::fullWalkthrough);
    EXPECT_EQ(controller->model()->flow().index, 1);
    EXPECT_EQ(reader.reads, 2);  // an immediate read
    EXPECT_TRUE(controller->model()->permissions().isPolling());
}

// marker is the expected onboardingCompletedVersion: 2 after Skip or after finishing the full
// walkthrough, 0 after the title bar, Escape or the permissions-only flow.
TEST_F(OnboardingViewsTest, WaysOutWriteTheMarkerOnlyWhenCompletedInTheFullWalkthrough) {
    struct Case {
        const char* name;
        OnboardingMode mode;
        std::function<void(OnboardingController&)> close;
        qint64 marker;
    };
    const Case cases[] = {
        {"skip", OnboardingMode::fullWalkthrough,
         [](OnboardingController& c) { viewOf(c).skipButton()->click(); }, 2},
        {"last step", OnboardingMode::fullWalkthrough,
         [](OnboardingController& c) {
             goTo(c, OnboardingStep::summary());
             viewOf(c).primaryButton()->click();
         },
         2},
        {"title bar", OnboardingMode::fullWalkthrough,
         [](OnboardingController& c) { c.window()->close(); }, 0},
        {"escape", OnboardingMode::fullWalkthrough,
         [](OnboardingController& c) {
             c.model()->primary();
             QTest::keyClick(viewOf(c).primaryButton(), Qt::Key_Escape);
         },
         0},
        {"permissions only", OnboardingMode::permissionsOnly,
         [](OnboardingController& c) { viewOf(c).primaryButton()->click(); }, 0},
    };
    // Each case gets a fresh UserDefaults, so a marker written by an earlier case cannot satisfy a
    // later one. host.calls is cleared, so the detach(all) count covers this case's close only.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults fresh;
        dependencies.defaults = &fresh;
        host.calls.clear();
        auto controller = makeController();
        controller->show(c.mode);
        reader.answer();
        const int readsBefore = reader.reads;
        c.close(*controller);
        EXPECT_EQ(controller->window(), nullptr);
        EXPECT_EQ(controller->model(), nullptr);
        EXPECT_EQ(AppPreferences::onboardingCompletedVersion(fresh), c.marker);
        EXPECT_EQ(host.calls.count(QStringLiteral("detach(all)")), 1);
        // No read after the close path, whatever time passes.
        QTest::qWait(1200);
        EXPECT_EQ(reader.reads, readsBefore);
        settle();
        // Destroying the controller after its close path must not detach the host a second time,
        // so the count stays 1.
        controller.reset();  // the close path does not run again
        EXPECT_EQ(host.calls.count(QStringLiteral("detach(all)")), 1);
    }
}

// Bindings are changed in defaults between the close and the next show. The new model picks them
// up, and mode, step index and the completed flag all start fresh.
TEST_F(OnboardingViewsTest, ReopenBuildsFreshModelsAndReloadsBindings) {
    auto controller = makeController();
    controller->show(OnboardingMode::fullWalkthrough);
    controller->model()->primary();
    controller->model()->primary();
    controller->window()->close();
    settle();
    auto bindings = AppPreferences::loadActionBindings(defaults);
    bindings.front().hotkey = ModifierHotkey::leftOption;
    AppPreferences::saveActionBindings(bindings, defaults);
    controller->show(OnboardingMode::permissionsOnly);
    EXPECT_EQ(controller->mode(), OnboardingMode::permissionsOnly);
    EXPECT_EQ(controller->model()->flow().index, 0);
    EXPECT_FALSE(controller->userCompleted());
    EXPECT_EQ(controller->model()->bindings().front().hotkey, ModifierHotkey::leftOption);
}

// The sink attached to the host is the hotkey step's own model.
TEST_F(OnboardingViewsTest, KeyCardFollowsBindingsReloadedOnActivation) {
    auto controller = makeController();
    controller->show(OnboardingMode::fullWalkthrough);
    goTo(*controller, OnboardingStep::hotkeyTest(ActionKind::dictate));
    auto* step = qobject_cast<HotkeyTestContent*>(viewOf(*controller).step());
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(step->showsKeyCard());
    EXPECT_EQ(host.attached, &step->model());

    auto bindings = AppPreferences::loadActionBindings(defaults);
    for (auto& binding : bindings) {
        if (binding.action == ActionKind::dictate) {
            binding.enabled = false;
        }
    }
    AppPreferences::saveActionBindings(bindings, defaults);
    // A WindowActivate makes the step reload the bindings from defaults. With the dictate binding
    // disabled the key card hides, and once it is enabled again the keycap shows that binding's
    // short title.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(controller->window(), &activate);
    EXPECT_FALSE(step->showsKeyCard());

    ModifierHotkey dictateKey{};
    for (auto& binding : bindings) {
        if (binding.action == ActionKind::dictate) {
            binding.enabled = true;
            dictateKey = binding.hotkey;
        }
    }
    AppPreferences::saveActionBindings(bindings, defaults);
    QCoreApplication::sendEvent(controller->window(), &activate);
    ASSERT_TRUE(step->showsKeyCard());
    EXPECT_EQ(step->keycap()->text(), shortTitle(dictateKey));
    EXPECT_EQ(step->statusText(), QString::fromUtf8("Press it now — waiting…"));
    // A press of the bound key, reported through the step's model, turns the waiting status into
    // the success text.
    step->model().hotkeyPressed();
    EXPECT_EQ(step->statusText(), QStringLiteral("Your shortcut works!"));
}

// Leaving the microphone test stops the monitor before detaching it and only then attaches the
// next step, so the host never holds two sinks.
TEST_F(OnboardingViewsTest, StepChangeDetachesTheOldStepBeforeAttachingTheNew) {
    auto controller = makeController();
    controller->show(OnboardingMode::fullWalkthrough);
    goTo(*controller, OnboardingStep::micTest());
    auto* mic = qobject_cast<MicTestContent*>(viewOf(*controller).step());
    ASSERT_NE(mic, nullptr);
    host.calls.clear();
    controller->model()->primary();
    EXPECT_EQ(host.calls,
              (QStringList{"stopMicMonitor", "detach", "attach"}));  // then the shortcut test
    // Back builds a fresh microphone test.
    host.calls.clear();
    // Back detaches the shortcut test, attaches a newly built microphone test, and only then
    // starts the monitor again.
    controller->model()->back();
    EXPECT_EQ(host.calls, (QStringList{"detach", "attach", "startMicMonitor"}));
    EXPECT_NE(viewOf(*controller).step(), nullptr);
}

// The first close from this test's session produces one detach(all) and nothing else.
TEST_F(OnboardingViewsTest, ASessionGoneBeforeTheWalkthroughIsNeverReached) {
    auto controller = std::make_unique<OnboardingController>(dependencies);
    auto session = std::make_unique<FakePracticeHost>();
    controller->setHost(session.get());
    controller->show(OnboardingMode::fullWalkthrough);
    EXPECT_EQ(controller->model()->host(), session.get());
    controller->completeAndClose();
    settle();
    ASSERT_EQ(session->calls, QStringList{"detach(all)"});

    // Torn down without aboutToQuit: the session goes first, then the walkthrough.
    controller->show(OnboardingMode::fullWalkthrough);
    // The controller's host reads null once the session is destroyed, so the later teardown that
    // closes the window reaches no destroyed host.
    session.reset();
    EXPECT_EQ(controller->host(), nullptr);
    controller.reset();  // closes the open window: nothing may reach the gone session
    settle();

    // A host set and then destroyed before the window opens leaves the model with no host, and the
    // steps are built without practice.
    auto later = std::make_unique<OnboardingController>(dependencies);
    {
        FakePracticeHost brief;
        later->setHost(&brief);
    }
    later->show(OnboardingMode::fullWalkthrough);
    EXPECT_EQ(later->model()->host(), nullptr) << "the steps run without practice";
}

// The app learns of each close, by the title bar or by the walkthrough itself, and of none
// while the controller is torn down.
TEST_F(OnboardingViewsTest, EachCloseOfTheWindowIsReported) {
    auto controller = makeController();
    int closes = 0;
    controller->setOnClosed([&] { ++closes; });
    controller->show(OnboardingMode::permissionsOnly);
    controller->window()->close();
    EXPECT_EQ(closes, 1);
    // A window closed from the title bar reports once and leaves the controller not visible.
    // Destroying the controller with a window open adds no report, so the count stays 2.
    EXPECT_FALSE(controller->isVisible());
    controller->show(OnboardingMode::fullWalkthrough);
    controller->completeAndClose();
    EXPECT_EQ(closes, 2);
    controller->show(OnboardingMode::fullWalkthrough);
    controller.reset();
    settle();
    EXPECT_EQ(closes, 2);
}

// Each row gives a mode, the step index to reach, whether Skip and Back show, the primary button's
// title and the number of progress dots.
TEST_F(OnboardingViewsTest, ShellShowsSkipBackAndThePrimaryLabelPerStep) {
    struct Case {
        OnboardingMode mode;
        int index;
        bool skip;
        bool back;
        const char* primary;
        int dots;
    };
    const Case cases[] = {
        {OnboardingMode::fullWalkthrough, 0, true, false, "Get started", 16},
        {OnboardingMode::fullWalkthrough, 1, true, true, "Continue", 16},
        {OnboardingMode::fullWalkthrough, 15, false, true, "Let\u2019s go", 16},
        {OnboardingMode::permissionsOnly, 0, false, false, "Continue", 1},
    };
    // The header keeps its height with or without Skip, so the step below never moves.
    std::optional<int> stepTop;
    for (const auto& c : cases) {
        auto controller = makeController();
        controller->show(c.mode);
        while (controller->model()->flow().index < c.index) {
            controller->model()->primary();
        }
        settle();
        auto& view = viewOf(*controller);
        const int top = view.stepArea()->mapTo(&view, QPoint(0, 0)).y();
        // The first row has no stored top, so value_or makes it compare with itself. Every later
        // row must match the top of the step area in the row before.
        EXPECT_EQ(top, stepTop.value_or(top)) << c.index << ", header " << view.header()->height();
        stepTop = top;
        EXPECT_EQ(view.skipButton()->isVisibleTo(&view), c.skip) << c.index;
        // The placeholder shows exactly when Skip is hidden, keeping the header's height.
        EXPECT_EQ(view.skipPlaceholder()->isVisibleTo(&view), !c.skip);
        EXPECT_EQ(view.backButton()->isVisibleTo(&view), c.back);
        EXPECT_EQ(view.primaryButton()->title(), QString::fromUtf8(c.primary));
        EXPECT_EQ(view.dots()->count(), c.dots);
        EXPECT_EQ(view.dots()->index(), c.index);
        controller->window()->close();
        settle();
    }
}

// The shell: the header and the footer padded 18 from the sides and 12 from the hairlines
// that part them from the step, the step 30 from the sides and 26 from the lines.
TEST_F(OnboardingViewsTest, ShellPadsItsBarsAndStepBetweenHairlines) {
    auto controller = makeController();
    controller->show(OnboardingMode::fullWalkthrough);
    controller->model()->primary();  // Back shows too
    settle();
    auto& view = viewOf(*controller);
    const QImage shot = view.grab().toImage();
    const auto in = [&view](const QWidget* widget) {
        return QRect(widget->mapTo(&view, QPoint(0, 0)), widget->size());
    };
    const QRect header = in(view.header());
    const QRect footer = in(view.footer());
    const QRect area = in(view.stepArea());
    // A difference of 2 between the bottom of one part and the top of the next leaves exactly one
    // pixel row for the hairline.
    EXPECT_EQ(header.top(), 0);
    EXPECT_EQ(footer.bottom(), view.height() - 1);
    EXPECT_EQ(area.top(), header.bottom() + 2) << "one hairline between";
    EXPECT_EQ(footer.top(), area.bottom() + 2) << "one hairline between";
    // The background colour is sampled two pixels into the header, in the middle.
    const QColor canvas = shot.pixelColor(view.width() / 2, header.top() + 2);
    // Each hairline row differs from the background at the left edge, the middle and the right
    // edge, so it runs across. The rows just above and below match the background, so it is one
    // pixel tall.
    for (const int y : {header.bottom() + 1, footer.top() - 1}) {
        SCOPED_TRACE(y);
        for (const int x : {0, view.width() / 2, view.width() - 1}) {
            EXPECT_NE(shot.pixelColor(x, y), canvas) << "the line runs across at " << x;
        }
        EXPECT_EQ(shot.pixelColor(view.width() / 2, y - 1), canvas);
        EXPECT_EQ(shot.pixelColor(view.width() / 2, y + 1), canvas);
    }

    // The bars: their contents 18 in from the sides, the tallest 12 from top and bottom.
    int barTop = header.height();
    int barBottom = 0;
    int barLeft = view.width();
    // Only the header's direct visible children count. barTop starts at the header's height and
    // barLeft at the view's width, so the first visible child lowers both.
    for (QWidget* child : view.header()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(&view)) {
            barTop = std::min(barTop, child->geometry().top());
            barBottom = std::max(barBottom, child->geometry().bottom());
            barLeft = std::min(barLeft, child->geometry().left());
        }
    }
    EXPECT_EQ(barLeft, 18);
    EXPECT_EQ(barTop, 12);
    EXPECT_EQ(header.height() - 1 - barBottom, 12);
    // The Skip button's style insets are removed, so its text, not the button, is measured against
    // the 18-pixel padding.
    const QRect skipText =
        in(view.skipButton()).marginsRemoved(view.skipButton()->style().insets.toMargins());
    EXPECT_EQ(view.width() - 1 - skipText.right(), 18) << "Skip's text ends at the padding";
    const QRect back = in(view.backButton());
    const QRect primary = in(view.primaryButton());
    EXPECT_EQ(back.left(), 18);
    EXPECT_EQ(view.width() - 1 - primary.right(), 18);
    // Footer padding is measured from the taller extent of Back and the primary button together,
    // top and bottom.
    EXPECT_EQ(std::min(back.top(), primary.top()) - footer.top(), 12);
    EXPECT_EQ(footer.bottom() - std::max(back.bottom(), primary.bottom()), 12);

    // The step: 30 from the sides, 26 from the lines.
    const QRect step = in(view.step());
    EXPECT_EQ(step.left(), 30);
    EXPECT_EQ(step.top() - area.top(), 26);
    EXPECT_EQ(area.right() - step.right(), 30);

    // Without Skip (the last step, the permissions-only flow) its placeholder ends at the
    // padding: there is no link whose insets the header would give back.
    const auto rightPadding = [](WalkthroughView& shell) {
        // The layout is activated so the placeholder's geometry is current before it is measured.
        shell.header()->layout()->activate();
        const QWidget* placeholder = shell.skipPlaceholder();
        // Maps the placeholder's rightmost pixel column into the shell and measures the gap from
        // there to the shell's last column.
        return shell.width() - 1 -
               placeholder->mapTo(&shell, QPoint(placeholder->width() - 1, 0)).x();
    };
    while (!controller->model()->flow().isLast()) {
        controller->model()->primary();
    }
    settle();
    ASSERT_FALSE(view.skipButton()->isVisibleTo(&view));
    EXPECT_EQ(rightPadding(view), 18) << "the last step";
    controller->window()->close();
    settle();
    auto permissions = makeController();
    permissions->show(OnboardingMode::permissionsOnly);
    settle();
    auto& permissionsView = viewOf(*permissions);
    ASSERT_FALSE(permissionsView.skipButton()->isVisibleTo(&permissionsView));
    EXPECT_EQ(rightPadding(permissionsView), 18) << "permissions only";
}

// The first Return goes to the focused primary button. The second is a key press sent straight to
// the view, which also moves on, from index 1 to 2.
TEST_F(OnboardingViewsTest, ReturnTriggersThePrimaryButtonUnlessTextIsEdited) {
    auto controller = makeController();
    controller->show(OnboardingMode::fullWalkthrough);
    auto& view = viewOf(*controller);
    QApplication::setActiveWindow(controller->window());
    // Where the keyboard focus starts, Return moves on (and never skips).
    ASSERT_EQ(QApplication::focusWidget(), view.primaryButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->model()->flow().index == 1; }, 1000));
    ASSERT_NE(controller->window(), nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    EXPECT_EQ(controller->model()->flow().index, 2);

    // With a line edit in the step holding focus, the same key press leaves the flow at index 2.
    auto* editor = new QLineEdit(view.step());
    editor->show();
    QApplication::setActiveWindow(controller->window());
    editor->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), editor);
    QCoreApplication::sendEvent(&view, &press);
    EXPECT_EQ(controller->model()->flow().index, 2);
}

// The microphone request grants at once and calls done. The answer() after each click delivers the
// read that followed, and only then does the row show as granted.
TEST_F(OnboardingViewsTest, PermissionRowsFollowTheLiveStateWithTheRelaunchNotice) {
    reader.state = {false, false, false};
    OnboardingModel model(reader, [this] { ++relaunches; });
    int microphoneRequests = 0;
    bool accessibilityAnswer = false;
    OnboardingServices services;
    services.requestMicrophone = [&](std::function<void()> done) {
        ++microphoneRequests;
        reader.state.microphone = true;
        done();
    };
    services.enableAccessibility = [&](std::function<void(bool)> done) {
        done(accessibilityAnswer);
    };
    PermissionsContent content(model, services);
    EXPECT_FALSE(content.microphoneRow()->isGranted());
    // Input monitoring has no Grant button, only a note shown while it is missing.
    EXPECT_TRUE(content.inputMonitoringRow()->missingNote() != nullptr);
    EXPECT_EQ(content.inputMonitoringRow()->grantButton(), nullptr);
    EXPECT_FALSE(content.relaunchNotice()->isVisibleTo(&content));

    content.microphoneRow()->grantButton()->click();
    reader.answer();
    EXPECT_EQ(microphoneRequests, 1);
    EXPECT_TRUE(content.microphoneRow()->isGranted());
    EXPECT_TRUE(content.microphoneRow()->grantedLabel()->isVisibleTo(&content));
    EXPECT_FALSE(content.microphoneRow()->grantButton()->isVisibleTo(&content));

    // The accessibility service answers false, which shows the hint.
    content.accessibilityRow()->grantButton()->click();
    reader.answer();
    EXPECT_TRUE(content.accessibilityHint()->isVisibleTo(&content));

    // Keyboard access granted while open: the notice, and its button relaunches.
    reader.state = {true, true, true};
    model.refresh();
    reader.answer();
    EXPECT_TRUE(content.inputMonitoringRow()->isGranted());
    EXPECT_TRUE(content.accessibilityRow()->isGranted());
    EXPECT_FALSE(content.accessibilityHint()->isVisibleTo(&content));
    EXPECT_TRUE(content.relaunchNotice()->isVisibleTo(&content));
    const auto buttons = content.relaunchNotice()->findChildren<StyledButton*>();
    ASSERT_EQ(buttons.size(), 1);
    buttons.front()->click();
    EXPECT_EQ(relaunches, 1);

    // Revoked: back to a Grant button.
    reader.state.microphone = false;
    model.refresh();
    reader.answer();
    EXPECT_TRUE(content.microphoneRow()->grantButton()->isVisibleTo(&content));
}

// The microphone answer is held until both the content and the model are destroyed. Calling it
// then must start no read, and reads stays 0 because nothing before it read either.
TEST_F(OnboardingViewsTest, MicrophoneAnswerAfterTheModelIsGoneIsDropped) {
    std::function<void()> pending;
    OnboardingServices services;
    services.requestMicrophone = [&](std::function<void()> done) { pending = std::move(done); };
    auto model = std::make_unique<OnboardingModel>(reader, [] {});
    {
        PermissionsContent content(*model, services);
        content.microphoneRow()->grantButton()->click();
    }
    model.reset();
    pending();  // must neither crash nor read
    EXPECT_EQ(reader.reads, 0);
}

// The level bars animate only while the content is shown. The change-microphone button opens sound
// settings through the services.
TEST_F(OnboardingViewsTest, MicTestBarsAnimateOnlyWhileShown) {
    MicTestContent content(&host, dependencies.services, [] { return 0.0; });
    EXPECT_FALSE(content.bars()->isAnimating());
    content.show();
    EXPECT_TRUE(content.bars()->isAnimating());
    content.hide();
    EXPECT_FALSE(content.bars()->isAnimating());
    content.changeMicrophone()->click();
    EXPECT_EQ(soundSettingsOpened, 1);

    // When hasSoundSettings answers false, the button is hidden. With a null host, attach and
    // detach do nothing.
    soundSettings = false;
    MicTestContent without(nullptr, dependencies.services, [] { return 0.0; });
    EXPECT_FALSE(without.changeMicrophone()->isVisibleTo(&without));
    without.attach();  // no host: nothing happens
    without.detach();
}

// Marks every lookup, so a test can tell a localized text from one shown as written.
class MarkingTranslator final : public QTranslator {
  public:
    // Wraps each source text in brackets, ignoring context, disambiguation and plural count.
    QString translate(const char*, const char* source, const char*, int) const override {
        return QStringLiteral("[") + QString::fromUtf8(source) + QStringLiteral("]");
    }
    // Reports itself non-empty, since it loads no file but answers every lookup.
    bool isEmpty() const override { return false; }
};

// The translator is installed only while WelcomeContent is built, so texts translated at
// construction carry brackets. The subtitle must appear exactly as written, and every other
// KitText must start with a bracket.
TEST_F(OnboardingViewsTest, WelcomeSubtitleIsShownAsWrittenAndEverythingElseLocalized) {
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    WelcomeContent welcome;
    QCoreApplication::removeTranslator(&translator);
    QStringList texts;
    for (auto* text : welcome.findChildren<KitText*>()) {
        texts << text->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("[Welcome to Halvoro]")));
    EXPECT_TRUE(texts.contains(QStringLiteral("[Ask & Polish]")));
    const QString subtitle = QString::fromUtf8(
        "Press a key, speak, and polished text appears at your cursor in any app. Let’s set "
        "things up and try it — it only takes a minute.");
    EXPECT_TRUE(texts.contains(subtitle)) << texts.join(u'\n').toStdString();
    for (const auto& text : texts) {
        if (text != subtitle) {
            EXPECT_TRUE(text.startsWith(u'[')) << text.toStdString();
        }
    }
}

}  // namespace
