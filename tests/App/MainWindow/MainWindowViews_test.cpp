/*
 * Widget tests for the app's sign-in gate and main window. They cover the sign-in screens (fields,
 * links, focus and errors), the sidebar (rows, keys, accessibility actions, theming, widths), the
 * brand mark, WindowPlacement's sizing, and how panes are built, swapped and kept. The fixture
 * mixes in test::LoopbackSignIn, whose coordinator, peer and started members the tests use, plus a
 * fake web-auth runner that SetUp wires in. Tests act through clicks and keys and wait for the
 * coordinator's asynchronous work with test::waitUntil. They call settle to destroy
 * deferred-deleted widgets before checking QPointers; when HALVORO_SHOTS is set, pixel tests save
 * screenshots into that folder.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTranslator>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "App/MainWindow/AccountPaneView.h"
#include "App/MainWindow/BrandMark.h"
#include "App/MainWindow/MainWindowController.h"
#include "App/MainWindow/MainWindowView.h"
#include "App/MainWindow/PanePlaceholder.h"
#include "App/MainWindow/RootWindowView.h"
#include "App/MainWindow/SidebarView.h"
#include "App/MainWindow/SignInView.h"
#include "App/MainWindow/WindowPlacement.h"
#include "App/Panes/DictionaryPaneView.h"
#include "Auth/AuthCoordinator.h"
#include "FakeWebAuthRunner.h"
#include "LoopbackSignIn.h"
#include "Platform/UserDefaults.h"
#include "Settings/Views/AppearanceSettingsView.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/KitPalette.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/DockPalette.h"
#include "Support/HalvoroTheme/DropShadow.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/TestUtil.h"
#include "support/UiKit/DarkDesktop.h"
#include "support/UiKit/EveryDesktopAndTheme.h"

using namespace halvoro;
using Screen = AuthCoordinator::Screen;

namespace {

// Collects accessible names in the order given; tests compare buttons by the names a user or
// screen reader gets.
QStringList names(const QList<QAbstractButton*>& buttons) {
    QStringList out;
    for (QAbstractButton* button : buttons) {
        out.append(button->accessibleName());
    }
    return out;
}

// Lists the accessible names of the fields visible within the view, always in the order email,
// password, code, new password. A comparison thus checks which fields are shown, whatever their
// layout.
QStringList visibleFields(SignInView& view) {
    QStringList out;
    for (QLineEdit* field :
         {view.emailField(), view.passwordField(), view.codeField(), view.newPasswordField()}) {
        if (field->isVisibleTo(&view)) {
            out.append(field->accessibleName());
        }
    }
    return out;
}

class MainWindowViewsTest : public ::testing::Test, protected test::LoopbackSignIn {
  protected:
    // Runs before each test. It sets the koi theme on the shared standard defaults so that no
    // earlier test's theme carries over. It also registers a known user with the peer and routes
    // the coordinator's web sign-in to the fake runner.
    void SetUp() override {
        UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        ASSERT_TRUE(started);
        AppPreferences::setAppTheme(AppPreferences::AppTheme::koi, defaults);
        peer.addUser("ada@example.com", "correct horse");
        coordinator.setWebAuth(&runner);
    }

    // Builds a controller on the fixture's coordinator and defaults. The sign-out callback and the
    // shortcuts factory only count their calls, so tests can check that sign-out goes through the
    // app and that the shortcuts model is made once.
    std::unique_ptr<MainWindowController> makeController() {
        MainWindowController::Dependencies dependencies;
        dependencies.coordinator = &coordinator;
        dependencies.onSignOut = [this] { ++signOutRequests; };
        dependencies.makeShortcutsModel = [this] {
            ++shortcutModelsMade;
            return std::make_unique<ShortcutsModel>(defaults, nullptr, nullptr);
        };
        dependencies.defaults = &defaults;
        return std::make_unique<MainWindowController>(std::move(dependencies));
    }

    // Signs in through the coordinator, not the view, and waits for the asynchronous result.
    void signIn() {
        bool done = false;
        coordinator.signIn("ada@example.com", "correct horse", [&] { done = true; });
        ASSERT_TRUE(test::waitUntil([&] { return done; }));
        ASSERT_TRUE(coordinator.isSignedIn());
    }

    void signOut() {
        bool done = false;
        coordinator.signOut([&] { done = true; });
        ASSERT_TRUE(test::waitUntil([&] { return done; }));
    }

    // Delivers pending DeferredDelete events, so objects scheduled with deleteLater are destroyed
    // now and QPointers to them read null.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The process-wide defaults: any write persists into later tests unless a test removes it.
    UserDefaults& defaults = UserDefaults::standard();
    test::FakeWebAuthRunner runner;
    int signOutRequests = 0;
    int shortcutModelsMade = 0;
};

TEST_F(MainWindowViewsTest, TheGateSwitchesBothWaysKeepingThePaneAndEmptyingTheFields) {
    auto controller = makeController();
    controller->show();
    auto* signInView = qobject_cast<SignInView*>(controller->rootView()->current());
    ASSERT_NE(signInView, nullptr);
    signInView->emailField()->setText("ada@example.com");
    signInView->passwordField()->setText("correct horse");
    signInView->primaryButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return coordinator.isSignedIn(); }));
    auto* main = qobject_cast<MainWindowView*>(controller->rootView()->current());
    ASSERT_NE(main, nullptr);

    // A pane is chosen before signing out so the test can see whether it survives the trip through
    // the gate.
    main->sidebar()->row(MainPane::dictionary)->click();
    signOut();
    settle();
    signInView = qobject_cast<SignInView*>(controller->rootView()->current());
    ASSERT_NE(signInView, nullptr);
    // The sign-in view shown after sign-out keeps no text from the previous session in any of its
    // fields.
    for (QLineEdit* field : {signInView->emailField(), signInView->passwordField(),
                             signInView->codeField(), signInView->newPasswordField()}) {
        EXPECT_TRUE(field->text().isEmpty()) << field->accessibleName().toStdString();
    }

    signIn();
    main = qobject_cast<MainWindowView*>(controller->rootView()->current());
    ASSERT_NE(main, nullptr);
    auto* pane = qobject_cast<DictionaryPaneView*>(main->detail());
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(main->sidebar()->row(MainPane::dictionary)->isChecked());
    // Still one shortcuts model after signing out and back in, so the gate switch did not rebuild
    // the main window's models.
    EXPECT_EQ(shortcutModelsMade, 1);
    EXPECT_NE(pane->model(), nullptr) << "the dictionary pane gets a settings model";
}

TEST_F(MainWindowViewsTest, SignInScreens) {
    struct Case {
        Screen screen;
        QString title;
        QStringList fields;
        QStringList buttons;
    };
    // Fields are compared in visibleFields' fixed order. Buttons are sorted on both sides because
    // only the set shown matters, not its order.
    const Case cases[] = {
        {Screen::signIn(),
         "Welcome back",
         {"Email", "Password"},
         {"Continue with Google", "Sign In", "Create account", "Forgot password?"}},
        {Screen::signUp(),
         "Create your account",
         {"Email", "Password"},
         {"Continue with Google", "Create account", "Already have an account? Sign in"}},
        {Screen::verify("ada@example.com"),
         "Check your email",
         {"Code"},
         {"Verify", "Resend code", "Use a different email"}},
        {Screen::forgotPassword(),
         "Reset your password",
         {"Email"},
         {"Send reset code", "Back to sign in"}},
        {Screen::resetPassword("ada@example.com"),
         "Set a new password",
         {"Code", "New password"},
         {"Set new password", "Back to sign in"}},
    };
    // One view follows the coordinator: calling show on the coordinator alone must update the
    // title, the fields and the buttons.
    SignInView view(&coordinator);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        coordinator.show(c.screen);
        EXPECT_EQ(view.title()->text(), c.title);
        EXPECT_EQ(visibleFields(view), c.fields);
        QStringList shown = names(view.visibleButtons());
        shown.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

// The address and the code stay across screens; a password belongs to the screen it was
// typed on.
TEST_F(MainWindowViewsTest, LinksSwitchScreensKeepingTheAddressAndCodeButNoPassword) {
    SignInView view(&coordinator);
    // The spaces around the address are kept as typed across screens, not trimmed.
    view.emailField()->setText(" ada@example.com ");
    view.passwordField()->setText("secret");
    // Fires the button with click(), without mouse events; ADD_FAILURE lets the test carry on
    // after a missing button.
    auto click = [&](const QString& name) {
        for (QAbstractButton* button : view.visibleButtons()) {
            if (button->accessibleName() == name) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << name.toStdString();
    };
    click("Create account");  // the link, below the card
    EXPECT_EQ(coordinator.screen(), Screen::signUp());
    EXPECT_EQ(view.emailField()->text(), QString(" ada@example.com "));
    EXPECT_TRUE(view.passwordField()->text().isEmpty());
    view.passwordField()->setText("secret");
    click("Already have an account? Sign in");
    EXPECT_TRUE(view.passwordField()->text().isEmpty());
    click("Forgot password?");
    EXPECT_EQ(coordinator.screen(), Screen::forgotPassword());
    EXPECT_EQ(view.emailField()->text(), QString(" ada@example.com "));
    click("Back to sign in");
    EXPECT_EQ(coordinator.screen(), Screen::signIn());

    // The code typed on the reset screen carries over to the verify screen, but the new password
    // does not.
    coordinator.show(Screen::resetPassword("ada@example.com"));
    view.codeField()->setText("123");
    view.newPasswordField()->setText("a new secret");
    coordinator.show(Screen::verify("ada@example.com"));
    EXPECT_EQ(view.codeField()->text(), QString("123"));
    EXPECT_TRUE(view.newPasswordField()->text().isEmpty());
    // Leaving for a different address drops the code but still keeps the address text.
    click("Use a different email");
    EXPECT_EQ(coordinator.screen(), Screen::signUp());
    EXPECT_TRUE(view.codeField()->text().isEmpty());
    EXPECT_EQ(view.emailField()->text(), QString(" ada@example.com "));
}

// Clicks the shown button or link called `name`, as the user would.
void clickShown(SignInView& view, const QString& name) {
    for (QAbstractButton* button : view.visibleButtons()) {
        if (button->accessibleName() == name) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << name.toStdString();
}

// A code the service has just sent starts an empty field: a reset code typed earlier never
// joins the new account's code, which the service would refuse. Every code, typed as the
// user reads it from the e-mail, signs in.
TEST_F(MainWindowViewsTest, ANewlySentCodeStartsAnEmptyField) {
    SignInView view(&coordinator);
    // A screen counts as reached only once the coordinator is no longer busy, so the view has
    // handled the switch.
    const auto waitForScreen = [&](Screen::Kind kind) {
        return test::waitUntil(
            [&] { return coordinator.screen().kind == kind && !coordinator.isBusy(); });
    };
    clickShown(view, "Forgot password?");
    view.emailField()->setText("ada@example.com");
    clickShown(view, "Send reset code");
    ASSERT_TRUE(waitForScreen(Screen::Kind::resetPassword));
    // Types, key by key, the code the peer reports it sent to that address.
    QTest::keyClicks(view.codeField(), peer.lastCodeSentTo("ada@example.com"));
    clickShown(view, "Back to sign in");
    clickShown(view, "Forgot password?");
    clickShown(view, "Send reset code");
    ASSERT_TRUE(waitForScreen(Screen::Kind::resetPassword));
    // After a second reset code is sent, the field starts empty even though the first code had
    // been typed.
    EXPECT_EQ(view.codeField()->text().toStdString(), "") << "a second reset code, a new field";

    QTest::keyClicks(view.codeField(), peer.lastCodeSentTo("ada@example.com"));
    clickShown(view, "Back to sign in");
    clickShown(view, "Create account");
    view.emailField()->setText("new@example.com");
    view.passwordField()->setText("correct horse battery");
    clickShown(view, "Create account");
    // On failure the coordinator's error message, or an empty string, is printed.
    ASSERT_TRUE(waitForScreen(Screen::Kind::verify))
        << coordinator.errorMessage().value_or("").toStdString();
    EXPECT_EQ(view.codeField()->text().toStdString(), "") << "the reset code stayed behind";
    QTest::keyClicks(view.codeField(), peer.lastCodeSentTo("new@example.com"));
    // Return in the code field submits the verification.
    QTest::keyClick(view.codeField(), Qt::Key_Return);
    // Waits for either outcome, so a refusal also ends the wait and its message is printed by the
    // next check.
    ASSERT_TRUE(test::waitUntil([&] { return coordinator.isSignedIn() || !coordinator.isBusy(); }));
    EXPECT_TRUE(coordinator.isSignedIn()) << coordinator.errorMessage().value_or("").toStdString();
}

// A sign-in refused for an unconfirmed address lands on the code screen without sending a
// code: a reset code typed before is not this one, so the field starts empty and focused and
// Return cannot send it. Within one flow the field keeps what was typed, from one code
// screen to the other, and a "Resend code" that the cool-down holds back sends nothing and
// clears nothing; one that sends clears it.
TEST_F(MainWindowViewsTest, TheCodeStaysUntilANewOneIsSentOrASignInLandsOnIt) {
    // The third argument registers this account so that a correct password is refused and leads to
    // the code screen.
    peer.addUser("late@example.com", "correct horse", false);
    SignInView view(&coordinator);
    // Shown and exposed so that checks against QApplication::focusWidget reflect real window
    // focus.
    view.resize(1080, 750);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    coordinator.show(Screen::resetPassword("late@example.com"));
    // A code typed on the reset screen, before the sign-in that lands on verify.
    QTest::keyClicks(view.codeField(), "111111");
    clickShown(view, "Back to sign in");
    view.emailField()->setText("late@example.com");
    view.passwordField()->setText("correct horse");
    view.primaryButton()->click();
    ASSERT_TRUE(test::waitUntil([&] {
        return coordinator.screen().kind == Screen::Kind::verify && !coordinator.isBusy();
    }));
    EXPECT_EQ(view.codeField()->text().toStdString(), "");
    EXPECT_EQ(QApplication::focusWidget(), view.codeField());
    // Counts verify requests so the test can show that Return on the empty field sends none.
    const int verifiesBefore = peer.countRequests("verify");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return !coordinator.isBusy(); }));
    EXPECT_EQ(peer.countRequests("verify"), verifiesBefore) << "the reset code went out";

    // Within one flow, the typed code survives a trip to the reset screen and back.
    QTest::keyClicks(view.codeField(), "111111");
    coordinator.show(Screen::resetPassword("late@example.com"));
    coordinator.show(Screen::verify("late@example.com"));
    EXPECT_EQ(view.codeField()->text().toStdString(), "111111");

    const int resendsBefore = peer.countRequests("resend");
    // A resend that goes out empties the field at once, before the request finishes.
    clickShown(view, "Resend code");
    EXPECT_EQ(view.codeField()->text().toStdString(), "");
    ASSERT_TRUE(test::waitUntil([&] { return !coordinator.isBusy(); }));
    EXPECT_EQ(peer.countRequests("resend"), resendsBefore + 1);

    QTest::keyClicks(view.codeField(), "2");
    // An immediate second resend is held back by the cool-down. The error starts with "Please
    // wait", no request goes out, and the typed digit stays.
    clickShown(view, "Resend code");
    EXPECT_TRUE(coordinator.errorMessage().value_or("").startsWith("Please wait"));
    EXPECT_EQ(peer.countRequests("resend"), resendsBefore + 1);
    EXPECT_EQ(view.codeField()->text().toStdString(), "2");
}

// A failed sign-in's password is not offered to the new account, and the code screen,
// reached by a link or by the coordinator, opens with the code field focused.
TEST_F(MainWindowViewsTest, AFailedPasswordStaysBehindAndTheCodeScreenFocusesItsField) {
    // A second account that lands on the code screen after a correct password.
    peer.addUser("new@example.com", "correct horse", false);
    SignInView view(&coordinator);
    view.resize(1080, 750);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.emailField()->setText("ada@example.com");
    view.passwordField()->setText("wrong horse");
    view.primaryButton()->click();
    // The refusal arrives asynchronously; waiting for errorMessage ensures it has been handled
    // before the field is checked.
    ASSERT_TRUE(test::waitUntil([&] { return coordinator.errorMessage().has_value(); }));
    EXPECT_EQ(view.passwordField()->text(), QString("wrong horse")) << "kept to correct it";
    coordinator.show(Screen::signUp());
    EXPECT_TRUE(view.passwordField()->text().isEmpty());
    EXPECT_EQ(view.emailField()->text(), QString("ada@example.com"));

    coordinator.show(Screen::signIn());
    view.emailField()->setText("new@example.com");
    view.passwordField()->setText("correct horse");
    // Focus starts on the email field so the later check shows that the code screen moved it.
    view.emailField()->setFocus();
    view.primaryButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return coordinator.screen().kind == Screen::Kind::verify; }));
    EXPECT_EQ(QApplication::focusWidget(), view.codeField());
    EXPECT_TRUE(view.passwordField()->text().isEmpty());

    // Again from the email field, this time reaching verify through the coordinator rather than
    // through a sign-in.
    view.emailField()->setFocus();
    coordinator.show(Screen::signIn());
    coordinator.show(Screen::verify("new@example.com"));
    EXPECT_EQ(QApplication::focusWidget(), view.codeField());
}

// A refused submit puts the focus where the error points, not where Qt passed it while the
// busy button was disabled (the e-mail field, with the address selected).
TEST_F(MainWindowViewsTest, ARefusedSubmitFocusesTheFieldTheErrorIsAbout) {
    // Each case names, as a pointer to a SignInView getter, the field that should hold focus after
    // the refusal.
    struct Case {
        const char* name;
        Screen screen;
        const char* email;
        const char* password;
        QLineEdit* (SignInView::*focused)() const;
    };
    const Case cases[] = {
        {"a weak password", Screen::signUp(), "new@example.com", "abc", &SignInView::passwordField},
        {"a wrong password", Screen::signIn(), "ada@example.com", "wrong horse",
         &SignInView::passwordField},
        {"no address", Screen::signIn(), "", "correct horse", &SignInView::emailField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coordinator.show(c.screen);
        // A fresh view per case, shown on the case's screen. GTEST_SKIP inside the loop ends the
        // whole test, not just one case.
        SignInView view(&coordinator);
        view.resize(1080, 750);
        view.show();
        view.activateWindow();
        if (!QTest::qWaitForWindowActive(&view)) {
            GTEST_SKIP() << "the platform does not activate windows";
        }
        view.emailField()->setText(QString::fromLatin1(c.email));
        view.passwordField()->setText(QString::fromLatin1(c.password));
        // Focus sits on the primary button and Space presses it, so Qt moves focus away when the
        // busy button is disabled. That is the situation under test.
        view.primaryButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view.primaryButton(), Qt::Key_Space);
        ASSERT_TRUE(test::waitUntil(
            [&] { return coordinator.errorMessage().has_value() && !coordinator.isBusy(); }));
        EXPECT_EQ(QApplication::focusWidget(), (view.*c.focused)())
            << coordinator.errorMessage()->toStdString();
        // The refusal must not leave the address selected in the email field.
        EXPECT_FALSE(view.emailField()->hasSelectedText());
    }
}

// Tab walks the shown controls from the top of the screen down (left to right on a row),
// and a focused field wears the violet ring.
TEST_F(MainWindowViewsTest, TabFollowsTheScreenAndFieldsShowTheirFocus) {
    SignInView view(&coordinator);
    view.resize(1080, 750);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (const Screen& screen : {Screen::signIn(), Screen::signUp(), Screen::verify("a@b.c"),
                                 Screen::resetPassword("a@b.c")}) {
        coordinator.show(screen);
        QCoreApplication::processEvents();
        // Walks the focus chain after the view to the first visible control that accepts Tab
        // focus; arriving back at the view means there was none.
        QWidget* start = view.nextInFocusChain();
        while (start != &view && !(start->isVisible() && (start->focusPolicy() & Qt::TabFocus))) {
            start = start->nextInFocusChain();
        }
        ASSERT_NE(start, &view);
        start->setFocus(Qt::TabFocusReason);
        QList<QWidget*> visited;
        // Presses Tab from control to control until one repeats, which closes the cycle.
        for (QWidget* at = QApplication::focusWidget(); at && !visited.contains(at);
             at = QApplication::focusWidget()) {
            visited.append(at);
            QTest::keyClick(at, Qt::Key_Tab);
        }
        // Going down the screen, the walk may turn back to the top once: from the last
        // control to the first.
        QStringList walk;
        QPoint last(-1, -1);
        int turns = 0;
        for (QWidget* widget : visited) {
            walk << widget->accessibleName();
            // Each control's left edge at mid-height, in view coordinates, is its place in the
            // walk.
            const QPoint at = widget->mapTo(&view, QPoint(0, widget->height() / 2));
            // Points within 4 px vertically count as one row. For example, y 200 then 203 is one
            // row and x decides the order, while y 200 then 150 is a step back up.
            const bool sameRow = std::abs(at.y() - last.y()) <= 4;
            // A turn is a step up the screen, or to the left within a row. The first control is
            // compared with (-1, -1), which lies above and left of anything in the view, so it
            // never counts.
            if ((!sameRow && at.y() < last.y()) || (sameRow && at.x() < last.x())) {
                ++turns;
            }
            last = at;
        }
        EXPECT_LE(turns, 1) << walk.join(" > ").toStdString();
        // At least three controls must take part, so a chain that stops early fails.
        EXPECT_GE(visited.size(), 3) << walk.join(" > ").toStdString();
    }

    coordinator.show(Screen::signIn());
    QCoreApplication::processEvents();
    QLineEdit* email = view.emailField();
    // Reads the pixel at the middle of the email field's top edge, where the focus ring is drawn.
    const auto edge = [&] { return email->grab().toImage().pixelColor(email->width() / 2, 0); };
    // Focus goes to the password field first, so the email field is grabbed at rest.
    view.passwordField()->setFocus(Qt::TabFocusReason);
    const QColor resting = edge();
    email->setFocus(Qt::TabFocusReason);
    const QColor focused = edge();
    EXPECT_NE(resting, focused);
    // The focused edge must have more than 60 more blue than green.
    EXPECT_GT(focused.blue(), focused.green() + 60) << "violet: " << focused.name().toStdString();
}

// Each sign-in screen opens ready for typing: an address, Tab and a password land in the
// e-mail and password fields, not the password in the e-mail field after a Tab off
// "Continue with Google". On a new window's screen, after a sign-out, on "Create account"
// and on the sign-in screen its link leads back to; the links are clicked with the pointer,
// so the focus is on them when their screen goes. Keys and clicks go to the window, as the
// desktop's do.
TEST_F(MainWindowViewsTest, EverySignInScreenTakesAnAddressThenTabThenAPassword) {
    auto controller = makeController();
    controller->show();
    // Keys and clicks go to the window's QWindow, the way the desktop delivers them, so focus
    // alone decides which field receives them.
    QWindow* window = controller->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    controller->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        GTEST_SKIP() << "the platform does not activate windows";
    }
    const auto view = [&] { return qobject_cast<SignInView*>(controller->rootView()->current()); };
    // Clicks at the link's centre in window coordinates, so the link holds focus when its screen
    // is replaced.
    const auto clickLink = [&](const QString& name) {
        for (QAbstractButton* button : view()->visibleButtons()) {
            if (button->accessibleName() == name) {
                QTest::mouseClick(window, Qt::LeftButton, {},
                                  button->mapTo(controller->window(), button->rect().center()));
                return;
            }
        }
        ADD_FAILURE() << "no link " << name.toStdString();
    };
    // Types an address, a Tab and a password into whatever has focus, then checks that each landed
    // in its own field.
    const auto typeAndCheck = [&](Screen screen, const QString& email, const QString& password) {
        ASSERT_NE(view(), nullptr);
        EXPECT_EQ(coordinator.screen(), screen);
        view()->emailField()->clear();  // the address of the screen before stays
        const auto type = [&](const QString& text) {
            for (const QChar c : text) {
                // Each character is sent as its Latin-1 key code, so only Latin-1 text can be
                // typed this way.
                QTest::keyClick(window, c.toLatin1());
            }
        };
        type(email);
        QTest::keyClick(window, Qt::Key_Tab);
        type(password);
        EXPECT_EQ(view()->emailField()->text().toStdString(), email.toStdString());
        EXPECT_EQ(view()->passwordField()->text().toStdString(), password.toStdString());
    };

    {
        SCOPED_TRACE("a new window");
        typeAndCheck(Screen::signIn(), "ada@example.com", "correct horse");
    }
    {
        SCOPED_TRACE("Create account");
        clickLink("Create account");
        typeAndCheck(Screen::signUp(), "new@example.com", "a long secret");
    }
    {
        SCOPED_TRACE("sign-in reached from Create account");
        clickLink("Already have an account? Sign in");
        typeAndCheck(Screen::signIn(), "back@example.com", "another secret");
    }
    {
        SCOPED_TRACE("after a sign-out");
        // Signing out through the coordinator brings back a sign-in view, which must again be
        // ready for typing.
        signIn();
        signOut();
        settle();
        typeAndCheck(Screen::signIn(), "ada@example.com", "correct horse");
    }
}

// A selection in a field takes the kit's colours, as in the panes, whatever the desktop's
// palette and in either theme; and the field's rounded outline is even at scale 2, with no
// darker dots where the corners meet the edges.
TEST_F(MainWindowViewsTest, FieldsSelectInTheKitsColoursAndDrawAnEvenOutline) {
    // Runs the body once per desktop palette and app theme the helper provides, passing that
    // palette and the theme's name.
    test::onEveryDesktopAndTheme([this](const QPalette& palette, const char* theme) {
        SignInView view(&coordinator);
        view.resize(1080, 750);
        view.show();
        view.activateWindow();
        if (!QTest::qWaitForWindowActive(&view)) {
            GTEST_SKIP() << "the platform does not activate windows";
        }
        for (QLineEdit* field : {view.emailField(), view.passwordField()}) {
            SCOPED_TRACE(field->accessibleName().toStdString());
            // Same text in both fields; selecting all of it paints the selection band.
            field->setText("ada@example.com");
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
            const QImage shot = field->grab().toImage();
            if (const QString shots = qEnvironmentVariable("HALVORO_SHOTS"); !shots.isEmpty()) {
                shot.save(QStringLiteral("%1/signin-selection-%2-%3.png")
                              .arg(shots, theme, field->objectName()));
            }
            // At least 100 pixels must be the kit's light-palette highlight, and none may be the
            // desktop palette's highlight.
            EXPECT_GE(test::pixelsInside(shot, KitPalette::light().color(QPalette::Highlight)), 100)
                << "the kit's selection band";
            EXPECT_EQ(test::pixelsInside(shot, palette.color(QPalette::Highlight)), 0)
                << "the desktop's";
        }

        QLineEdit* email = view.emailField();
        // No text, no placeholder and no focus, so only the background and the outline are drawn.
        email->clear();
        email->setPlaceholderText(QString());
        view.passwordField()->setFocus(Qt::OtherFocusReason);
        // Rendered on white at device pixel ratio 2, to see the outline as drawn at scale 2.
        QImage scaled(email->size() * 2, QImage::Format_ARGB32);
        scaled.setDevicePixelRatio(2);
        scaled.fill(Qt::white);
        email->render(&scaled, QPoint(), QRegion(), QWidget::DrawChildren);
        if (const QString shots = qEnvironmentVariable("HALVORO_SHOTS"); !shots.isEmpty()) {
            scaled.save(QStringLiteral("%1/signin-field-x2-%2.png").arg(shots, theme));
        }
        // The straight top edge, halfway along, is the outline at its full strength.
        const QColor edge = scaled.pixelColor(scaled.width() / 2, 0);
        // A lightness under 250 means the top edge is not blank white.
        EXPECT_LT(edge.lightness(), 250) << "an outline is drawn";
        int darker = 0;
        for (int y = 0; y < scaled.height(); ++y) {
            for (int x = 0; x < scaled.width(); ++x) {
                // Counts every pixel more than 4 lightness below the edge as a darker dot; there
                // must be none.
                darker += scaled.pixelColor(x, y).lightness() < edge.lightness() - 4 ? 1 : 0;
            }
        }
        EXPECT_EQ(darker, 0) << "edge " << edge.name().toStdString();
    });
}

// Links and sidebar rows wear the kit's ring like every other control, and it stands out
// on the selected row's violet as well as on the plain ones, in both themes.
TEST_F(MainWindowViewsTest, LinksAndSidebarRowsShowTheKitsRing) {
    // Pixels of `area` that change clearly (one channel by 64 or more).
    const auto changed = [](const QImage& a, const QImage& b, const QRect& area) {
        // Counts the pixels in area, both bounds inclusive, where any channel differs by 64 or
        // more between the two images.
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor p = a.pixelColor(x, y);
                const QColor q = b.pixelColor(x, y);
                if (std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                              std::abs(p.blue() - q.blue())}) >= 64) {
                    ++count;
                }
            }
        }
        return count;
    };
    // A sign-in view and a sidebar shown as separate windows; if either cannot be activated, the
    // test is skipped.
    SignInView signIn(&coordinator);
    signIn.resize(1080, 750);
    MainWindowModel model(nullptr, defaults);
    model.setSelectedPane(MainPane::home);
    SidebarView sidebar(&model, QString("ada@example.com"));
    sidebar.resize(SidebarView::columnWidth, 700);
    for (QWidget* window : {static_cast<QWidget*>(&signIn), static_cast<QWidget*>(&sidebar)}) {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            GTEST_SKIP() << "the platform does not activate windows";
        }
    }
    // Finds the "Forgot password?" link by its StyledButton title; if several matched, the last
    // would be kept.
    const auto links = signIn.findChildren<StyledButton*>();
    QAbstractButton* forgot = nullptr;
    for (StyledButton* link : links) {
        if (link->title() == QLatin1String("Forgot password?")) {
            forgot = link;
        }
    }
    ASSERT_NE(forgot, nullptr) << "the links are the kit's buttons";
    const std::pair<const char*, QAbstractButton*> cases[] = {
        {"link", forgot},
        {"selected row", sidebar.row(MainPane::home)},
        {"other row", sidebar.row(MainPane::history)},
    };
    // Each theme is written straight into the standard defaults. The key is removed after the loop
    // so later tests start without it.
    for (const char* theme : {"koi", "classic"}) {
        UserDefaults::standard().setString(AppPreferences::appThemeKey, theme);
        for (const auto& [name, control] : cases) {
            SCOPED_TRACE(std::string(theme) + ": " + name);
            QWidget* window = control->window();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            // Focus moves to the window and off the control, so the plain grab has no ring.
            window->setFocus(Qt::OtherFocusReason);
            control->clearFocus();
            const QImage plain = window->grab().toImage();
            control->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(control->hasFocus());
            const QImage focused = window->grab().toImage();
            if (const QString shots = qEnvironmentVariable("HALVORO_SHOTS"); !shots.isEmpty()) {
                focused.save(QStringLiteral("%1/focus-%2-%3.png")
                                 .arg(shots, theme, QString(name).replace(' ', '-')));
            }
            const QRect area(control->mapTo(window, QPoint()), control->size());
            // The changed pixels must number at least width plus height, about half a ring around
            // the control. For example, a 200 by 40 row needs 240.
            EXPECT_GE(changed(plain, focused, area), control->width() + control->height());
            control->clearFocus();
        }
    }
    UserDefaults::standard().remove(AppPreferences::appThemeKey);
}

TEST_F(MainWindowViewsTest, ReturnSubmitsAndTheErrorShows) {
    SignInView view(&coordinator);
    // Return in the empty password field submits with nothing entered, which the coordinator
    // refuses with a message.
    QTest::keyClick(view.passwordField(), Qt::Key_Return);
    EXPECT_EQ(coordinator.errorMessage(), QString("Enter your email and password."));
    EXPECT_TRUE(view.errorLine()->isVisibleTo(&view));
    EXPECT_EQ(view.errorLine()->text(), QString("Enter your email and password."));
}

TEST_F(MainWindowViewsTest, BusyDisablesEveryButtonButNoField) {
    SignInView view(&coordinator);
    // The peer holds requests, which keeps the coordinator busy after the click.
    peer.setHoldRequests(true);
    view.emailField()->setText("ada@example.com");
    view.passwordField()->setText("correct horse");
    view.primaryButton()->click();
    ASSERT_TRUE(coordinator.isBusy());
    for (QAbstractButton* button : view.visibleButtons()) {
        EXPECT_FALSE(button->isEnabled()) << button->accessibleName().toStdString();
    }
    EXPECT_TRUE(view.emailField()->isEnabled());
    EXPECT_TRUE(view.passwordField()->isEnabled());
    // Releases the held request and waits for the sign-in, so nothing is left pending when the
    // test ends.
    peer.setHoldRequests(false);
    peer.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return coordinator.isSignedIn(); }));
}

TEST_F(MainWindowViewsTest, AGoogleSignInWaitingForTheBrowserCanBeCancelled) {
    SignInView view(&coordinator);
    QAbstractButton* google = nullptr;
    for (QAbstractButton* button : view.visibleButtons()) {
        if (button->accessibleName() == "Continue with Google") {
            google = button;
        }
    }
    ASSERT_NE(google, nullptr);
    // Starts a web sign-in through the fake runner, which leaves the coordinator busy waiting for
    // the browser.
    google->click();
    ASSERT_TRUE(coordinator.isBusy());
    EXPECT_EQ(names(view.visibleButtons()).count("Cancel"), 1);
    for (QAbstractButton* button : view.visibleButtons()) {
        // While it waits, Cancel is the only enabled button.
        EXPECT_EQ(button->isEnabled(), button->accessibleName() == "Cancel")
            << button->accessibleName().toStdString();
    }
    for (QAbstractButton* button : view.visibleButtons()) {
        if (button->accessibleName() == "Cancel") {
            button->click();
            break;
        }
    }
    ASSERT_TRUE(test::waitUntil([&] { return !coordinator.isBusy(); }));
    // After cancelling, the Cancel button is gone and the other buttons work again.
    EXPECT_FALSE(names(view.visibleButtons()).contains("Cancel"));
    EXPECT_TRUE(google->isEnabled());
}

TEST_F(MainWindowViewsTest, SidebarRowsInOrderFollowTheModel) {
    // Signed in so that the account row, last in the list, shows the user's name and address.
    signIn();
    MainWindowModel model(nullptr, defaults);
    SidebarView sidebar(&model, QString("ada@example.com"));
    EXPECT_EQ(names(sidebar.rows()),
              (QStringList{"Home", "History", "Dictionary", "Shortcuts", "Voice & Language",
                           "Writing & Style", "Assistant", "Appearance", "Privacy & Data",
                           "Help & About", "ada, ada@example.com"}));
    // The model drives the sidebar: exactly the selected row is checked.
    model.setSelectedPane(MainPane::voiceLanguage);
    for (QAbstractButton* row : sidebar.rows()) {
        EXPECT_EQ(row->isChecked(), row == sidebar.row(MainPane::voiceLanguage))
            << row->accessibleName().toStdString();
    }
    sidebar.row(MainPane::history)->click();
    EXPECT_EQ(model.selectedPane(), MainPane::history);
    // Clicking the selected row again does not toggle it off.
    sidebar.row(MainPane::history)->click();
    EXPECT_TRUE(sidebar.row(MainPane::history)->isChecked()) << "a second click keeps it";

    // Down moves the focus, Return selects.
    sidebar.show();
    // Shown and made the active window so the rows can take keyboard focus.
    QApplication::setActiveWindow(&sidebar);
    sidebar.row(MainPane::home)->setFocus();
    ASSERT_TRUE(sidebar.row(MainPane::home)->hasFocus());
    // Down only moves focus; the selection changes on Return or Space.
    QTest::keyClick(sidebar.row(MainPane::home), Qt::Key_Down);
    ASSERT_TRUE(sidebar.row(MainPane::history)->hasFocus());
    QTest::keyClick(sidebar.row(MainPane::history), Qt::Key_Return);
    EXPECT_EQ(model.selectedPane(), MainPane::history);
    QTest::keyClick(sidebar.row(MainPane::history), Qt::Key_Down);
    ASSERT_TRUE(sidebar.row(MainPane::dictionary)->hasFocus());
    QTest::keyClick(sidebar.row(MainPane::dictionary), Qt::Key_Space);
    EXPECT_EQ(model.selectedPane(), MainPane::dictionary);

    // A screen reader's actions on a row switch the pane, and never uncheck the selected one.
    for (const QString& action :
         {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}) {
        SCOPED_TRACE(action.toStdString());
        model.setSelectedPane(MainPane::home);
        QAccessibleInterface* row =
            QAccessible::queryAccessibleInterface(sidebar.row(MainPane::appearance));
        ASSERT_TRUE(row && row->actionInterface());
        // Press animates a click, which lands a moment later.
        row->actionInterface()->doAction(action);
        // The wait's result is not asserted; a timeout shows up in the expectation that follows.
        test::waitUntil([&] { return model.selectedPane() == MainPane::appearance; });
        EXPECT_EQ(model.selectedPane(), MainPane::appearance);
        // A second action on the already selected row gets 300 ms to land, and the row must still
        // be selected and checked afterwards.
        row->actionInterface()->doAction(action);
        test::spin(std::chrono::milliseconds(300));
        EXPECT_EQ(model.selectedPane(), MainPane::appearance);
        EXPECT_TRUE(sidebar.row(MainPane::appearance)->isChecked());
        EXPECT_FALSE(sidebar.row(MainPane::home)->isChecked());
    }
}

TEST_F(MainWindowViewsTest, TheAccountRowShowsWhoIsSignedIn) {
    MainWindowModel model(nullptr, defaults);
    // Without an address the row reads "Account, Not signed in". With one, it leads with a name
    // taken from the address, and the third case shows that a leading @ is skipped.
    const std::pair<std::optional<QString>, QString> cases[] = {
        {std::nullopt, "Account, Not signed in"},
        {QString("q@example.com"), "q, q@example.com"},
        {QString("@bob@example.com"), "bob, @bob@example.com"},
    };
    for (const auto& [email, name] : cases) {
        SidebarView sidebar(&model, email);
        EXPECT_EQ(sidebar.row(MainPane::account)->accessibleName(), name);
    }
}

TEST_F(MainWindowViewsTest, ClassicDrawsNoHairlineAndNoAccountBorder) {
    MainWindowModel model(nullptr, defaults);
    for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
        AppPreferences::setAppTheme(theme, defaults);
        SidebarView sidebar(&model, QString("ada@example.com"));
        sidebar.resize(SidebarView::columnWidth, 700);
        const QImage image = sidebar.grab().toImage();
        const DockPalette& dock =
            theme == AppPreferences::AppTheme::koi ? DockPalette::koi() : DockPalette::classic();
        // Compares the rightmost column at a third of the height with the pixel 3 px inside it;
        // they differ only where the palette draws a trailing hairline.
        const QColor edge = image.pixelColor(image.width() - 1, image.height() / 3);
        if (dock.trailingHairline) {
            EXPECT_NE(edge, image.pixelColor(image.width() - 3, image.height() / 3));
        } else {
            EXPECT_EQ(edge, image.pixelColor(image.width() - 3, image.height() / 3));
        }
        // Only the classic dock palette has no account chip border.
        EXPECT_EQ(theme == AppPreferences::AppTheme::classic, !dock.accountChipBorder.has_value());
    }
}

TEST_F(MainWindowViewsTest, EveryRowFitsInsideTheColumnsPadding) {
    MainWindowModel model(nullptr, defaults);
    // A long address must not widen any row.
    SidebarView sidebar(&model, QString("someone.with.a.long.name@example.com"));
    sidebar.resize(SidebarView::columnWidth, 700);
    sidebar.show();
    for (QAbstractButton* row : sidebar.rows()) {
        const QRect box(row->mapTo(&sidebar, QPoint(0, 0)), row->size());
        // Rows start 12 px in. Since QRect::right is inclusive, they end at columnWidth - 13,
        // leaving 12 px on each side.
        EXPECT_EQ(box.left(), 12) << row->accessibleName().toStdString();
        EXPECT_EQ(box.right(), SidebarView::columnWidth - 12 - 1)
            << row->accessibleName().toStdString();
    }
}

// A language whose pane titles are longer than the English ones widens the column so that
// each title shows whole, selected or not.
TEST_F(MainWindowViewsTest, LongTranslatedTitlesWidenTheColumn) {
    // Returns a doubled title for "Privacy & Data" and an empty string for everything else, which
    // Qt takes as no translation. isEmpty returns false, so Qt consults this translator.
    class Doubling final : public QTranslator {
      public:
        bool isEmpty() const override { return false; }
        QString translate(const char*, const char* source, const char*, int) const override {
            const QString text = QString::fromUtf8(source);
            return text == "Privacy & Data" ? text + " " + text : QString();
        }
    } doubling;
    // Installed only while the sidebar is built; the later checks show the rows keep the
    // translated titles after it is removed.
    QCoreApplication::installTranslator(&doubling);
    MainWindowModel model(nullptr, defaults);
    SidebarView sidebar(&model, QString("ada@example.com"));
    QCoreApplication::removeTranslator(&doubling);
    sidebar.show();
    // The doubled title makes the sidebar wider than its standard column.
    EXPECT_GT(sidebar.width(), SidebarView::columnWidth);
    const QFontMetricsF bold(KitFonts::system(16, QFont::DemiBold));
    bool found = false;
    for (QAbstractButton* row : sidebar.rows()) {
        const QRect box(row->mapTo(&sidebar, QPoint(0, 0)), row->size());
        EXPECT_EQ(box.right(), sidebar.width() - 12 - 1) << row->accessibleName().toStdString();
        // The doubled title in bold must fit within the row's width less 54 px (11 + 21 + 11 +
        // 11).
        if (row->text() == "Privacy & Data Privacy & Data") {
            found = true;
            // Its whole trailing padding: the bold title stays clear of the pill's edge.
            EXPECT_LE(bold.horizontalAdvance(row->text()), row->width() - (11 + 21 + 11 + 11));
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(MainWindowViewsTest, OnlyTheSelectedRowCastsItsShadowOnTheSidebar) {
    MainWindowModel model(nullptr, defaults);
    for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
        AppPreferences::setAppTheme(theme, defaults);
        model.setSelectedPane(MainPane::home);
        SidebarView sidebar(&model, QString("ada@example.com"));
        sidebar.resize(SidebarView::columnWidth, 700);
        sidebar.show();
        QAbstractButton* home = sidebar.row(MainPane::home);
        // Just below Home, where no row draws anything: the shadow, or the bare column.
        const QPoint below = home->mapTo(&sidebar, QPoint(home->width() / 2, home->height() + 3));
        // The pixel 3 px below the Home row while Home is selected, where Home's shadow would
        // fall.
        const QColor shaded = sidebar.grab().toImage().pixelColor(below);
        // Three selections that leave Home behind; if a shadow were added per visit, the layers
        // would pile up.
        sidebar.row(MainPane::privacyData)->click();
        sidebar.row(MainPane::account)->click();
        sidebar.row(MainPane::privacyData)->click();
        EXPECT_EQ(sidebar.findChildren<DropShadow*>().size(), 1) << "one layer, not one per visit";
        const QColor bare = sidebar.grab().toImage().pixelColor(below);
        // Koi's column is light and classic's dark: the tinted shadow shows on both.
        const int distance = std::abs(shaded.red() - bare.red()) +
                             std::abs(shaded.green() - bare.green()) +
                             std::abs(shaded.blue() - bare.blue());
        // The summed channel difference between the shaded and the bare pixel must exceed 12.
        EXPECT_GT(distance, 12) << "theme " << static_cast<int>(theme) << ": "
                                << shaded.name().toStdString() << " vs "
                                << bare.name().toStdString();
    }
}

TEST_F(MainWindowViewsTest, TheBrandMarkIsTheTemplateImageInTheThemesTint) {
    // Every drawn pixel is the tint; the image's shape leaves the rest clear.
    const auto check = [](QWidget& mark, const QColor& tint) {
        // Renders onto a transparent image, so pixels the mark does not paint stay at alpha 0.
        QImage image(mark.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        mark.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int solid = 0;
        int clear = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() == 255) {
                    ++solid;
                    // Opaque pixels must match the tint within 6, summed over the three channels.
                    // Partly transparent edge pixels count neither way.
                    EXPECT_LE(std::abs(pixel.red() - tint.red()) +
                                  std::abs(pixel.green() - tint.green()) +
                                  std::abs(pixel.blue() - tint.blue()),
                              6)
                        << pixel.name().toStdString() << " for " << tint.name().toStdString();
                } else if (pixel.alpha() == 0) {
                    ++clear;
                }
            }
        }
        EXPECT_GT(solid, 40) << "the image is drawn";
        EXPECT_GT(clear, 100) << "as a shape, not a filled square";
    };
    MainWindowModel model(nullptr, defaults);
    for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
        AppPreferences::setAppTheme(theme, defaults);
        // No address: the sidebar is built for no signed-in user.
        SidebarView sidebar(&model, std::nullopt);
        auto* sidebarMark = sidebar.findChild<BrandMark*>();
        ASSERT_NE(sidebarMark, nullptr);
        // 22 by 22 makes 484 pixels, of which check wants more than 40 opaque and more than 100
        // clear.
        EXPECT_EQ(sidebarMark->size(), QSize(22, 22));
        check(*sidebarMark, HalvoroTheme::dock().brandTint);
        SignInView signIn(&coordinator);
        auto* signInMark = signIn.findChild<BrandMark*>();
        ASSERT_NE(signInMark, nullptr);
        check(*signInMark, HalvoroTheme::violet());
    }
}

// The window's client area fits inside the frame on the screen's available area, centred,
// keeping the least size where the screen allows it.
TEST(WindowPlacementTest, FitsTheAvailableAreaAndCentresTheFrame) {
    struct Case {
        const char* name;
        QRect available;
        QRect client;
        QSize minimum;
    };
    // Margins of left 1, top 20, right 1 and bottom 5 make the framed window 2 px wider and 25 px
    // taller than its client area.
    const QMargins frame(1, 20, 1, 5);
    // First case worked through: the frame is 1082 by 775. (1920 - 1082) / 2 = 419, plus the left
    // margin, gives x 420; (1050 - 775) / 2 = 137, plus the top margin, gives y 157. On a 768-high
    // screen the client height shrinks to 768 - 25 = 743. On 800 by 600 the client is 798 by 575,
    // and the least size shrinks to match.
    const Case cases[] = {
        {"room to spare", {0, 0, 1920, 1050}, {420, 157, 1080, 750}, {960, 660}},
        {"low screen", {0, 0, 1366, 768}, {143, 20, 1080, 743}, {960, 660}},
        {"panel on top", {0, 32, 1366, 736}, {143, 52, 1080, 711}, {960, 660}},
        {"smaller than the least size", {0, 0, 800, 600}, {1, 20, 798, 575}, {798, 575}},
        {"second screen", {1920, 0, 1280, 1024}, {2020, 144, 1080, 750}, {960, 660}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement placement =
            WindowPlacement::fit({1080, 750}, {960, 660}, c.available, frame);
        EXPECT_EQ(placement.client, c.client);
        EXPECT_EQ(placement.minimum, c.minimum);
        EXPECT_TRUE(c.available.contains(placement.client.marginsAdded(frame)));
    }
}

TEST_F(MainWindowViewsTest, ASecondShowBuildsNothing) {
    auto controller = makeController();
    controller->show();
    QWidget* window = controller->window();
    MainWindowModel* model = controller->model();
    QWidget* root = controller->rootView()->current();
    EXPECT_EQ(window->windowTitle(), QString("Halvoro"));
    const QRect available = window->screen()->availableGeometry();
    // The preferred size is only checked on screens with room for it and its frame; on smaller
    // screens the window need only fit.
    if (available.width() >= 1200 && available.height() >= 850) {
        EXPECT_EQ(window->size(), QSize(1080, 750));
        EXPECT_EQ(window->minimumSize(), QSize(960, 660));
    } else {
        EXPECT_TRUE(available.contains(window->geometry())) << "a small screen holds it whole";
    }
    // Closing this window does not quit the application.
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
    model->setSelectedPane(MainPane::history);
    // Closing and showing again must reuse the window, the model, the root view and the selected
    // pane, and must make no second shortcuts model.
    window->close();
    EXPECT_FALSE(window->isVisible());
    controller->show();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(controller->window(), window);
    EXPECT_EQ(controller->model(), model);
    EXPECT_EQ(controller->rootView()->current(), root);
    EXPECT_EQ(model->selectedPane(), MainPane::history);
    EXPECT_EQ(shortcutModelsMade, 1);
}

// In an open window another pane is built in one turn and put in place in a later one: the old
// pane stays on screen until then and nothing is painted meanwhile; a pane selected again
// before its turn came is dropped unseen.
TEST_F(MainWindowViewsTest, AnotherPaneInAnOpenWindowTakesTheOldOnesPlaceALaterTurn) {
    signIn();
    auto controller = makeController();
    controller->show();
    auto* main = qobject_cast<MainWindowView*>(controller->rootView()->current());
    ASSERT_NE(main, nullptr);
    QPointer<QWidget> home = main->detail();
    ASSERT_TRUE(home && home->isVisible());
    const QRect paneArea = home->geometry();
    // Two selections in the same turn. detail already returns the newest pane, hidden, while Home
    // stays visible and the main view stops painting.
    controller->model()->setSelectedPane(MainPane::history);
    QPointer<QWidget> history = main->detail();
    controller->model()->setSelectedPane(MainPane::dictionary);
    QPointer<DictionaryPaneView> dictionary = qobject_cast<DictionaryPaneView*>(main->detail());
    ASSERT_FALSE(dictionary.isNull());
    EXPECT_TRUE(home->isVisible());
    EXPECT_FALSE(dictionary->isVisible());
    EXPECT_FALSE(main->updatesEnabled());
    // In a later turn the dictionary pane shows; after settle, the Home and History panes are
    // deleted and painting is back on.
    ASSERT_TRUE(test::waitUntil([&] { return dictionary->isVisible(); }));
    settle();
    EXPECT_TRUE(home.isNull());
    EXPECT_TRUE(history.isNull());
    EXPECT_TRUE(main->updatesEnabled());
    // The new pane takes exactly the area the old one had.
    EXPECT_EQ(dictionary->geometry(), paneArea);
    EXPECT_TRUE(main->sidebar()->row(MainPane::dictionary)->isChecked());
}

TEST_F(MainWindowViewsTest, AThemeChangeRebuildsOnlySidebarAndPane) {
    signIn();
    auto controller = makeController();
    controller->show();
    controller->model()->setSelectedPane(MainPane::appearance);
    auto* main = qobject_cast<MainWindowView*>(controller->rootView()->current());
    ASSERT_NE(main, nullptr);
    QPointer<SidebarView> sidebar = main->sidebar();
    QPointer<QWidget> detail = main->detail();
    // A theme change replaces the sidebar and the pane in a later turn but keeps the
    // MainWindowView itself.
    AppPreferences::setAppTheme(AppPreferences::AppTheme::classic, defaults);
    ASSERT_TRUE(test::waitUntil([&] { return main->sidebar() != sidebar; }));
    settle();
    EXPECT_EQ(controller->rootView()->current(), main);
    EXPECT_TRUE(sidebar.isNull());
    EXPECT_TRUE(detail.isNull());
    // The rebuilt sidebar and pane still reflect the selected appearance pane.
    EXPECT_TRUE(main->sidebar()->row(MainPane::appearance)->isChecked());
    EXPECT_NE(qobject_cast<AppearanceSettingsView*>(main->detail()), nullptr);
}

// Selecting the pane already shown, from the sidebar or from the app ("Settings…", a
// walkthrough link), keeps that pane and what was typed into it.
TEST_F(MainWindowViewsTest, SelectingTheShownPaneAgainKeepsItsUnsavedText) {
    signIn();
    auto controller = makeController();
    controller->show();
    // Two ways to reselect the pane already shown: a sidebar click, and the app calling show and
    // then setting the pane.
    const std::vector<std::pair<const char*, std::function<void(MainWindowView&)>>> ways = {
        {"sidebar",
         [](MainWindowView& main) { main.sidebar()->row(MainPane::dictionary)->click(); }},
        {"app",
         [&](MainWindowView&) {
             controller->show();
             controller->model()->setSelectedPane(MainPane::dictionary);
         }},
    };
    controller->model()->setSelectedPane(MainPane::dictionary);
    auto* main = qobject_cast<MainWindowView*>(controller->rootView()->current());
    ASSERT_NE(main, nullptr);
    for (const auto& [name, reselect] : ways) {
        SCOPED_TRACE(name);
        QPointer<DictionaryPaneView> pane = qobject_cast<DictionaryPaneView*>(main->detail());
        ASSERT_FALSE(pane.isNull());
        // Unsaved text in the pane; it must survive the reselect and the deferred deletes that
        // settle runs.
        pane->phraseField()->setText(QStringLiteral("kuber netties"));
        reselect(*main);
        settle();
        ASSERT_FALSE(pane.isNull());
        EXPECT_EQ(main->detail(), pane.data());
        EXPECT_EQ(pane->phraseField()->text(), QStringLiteral("kuber netties"));
        EXPECT_TRUE(main->sidebar()->row(MainPane::dictionary)->isChecked());
    }

    // Another pane is still a fresh one.
    controller->model()->setSelectedPane(MainPane::history);
    // Going to another pane and back builds a new dictionary pane with an empty field.
    controller->model()->setSelectedPane(MainPane::dictionary);
    auto* fresh = qobject_cast<DictionaryPaneView*>(main->detail());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->phraseField()->text().isEmpty());
}

TEST_F(MainWindowViewsTest, TheAccountPaneSignsOutThroughTheAppsCallback) {
    signIn();
    auto controller = makeController();
    controller->show();
    controller->model()->setSelectedPane(MainPane::account);
    auto* main = qobject_cast<MainWindowView*>(controller->rootView()->current());
    auto* account = qobject_cast<AccountPaneView*>(main->detail());
    ASSERT_NE(account, nullptr);
    // The accountName label shows the name part of the signed-in address.
    auto* name = account->findChild<KitText*>("accountName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QString("ada"));
    // The button only asks the app, through onSignOut; the coordinator stays signed in afterwards.
    account->signOutButton()->click();
    EXPECT_EQ(signOutRequests, 1);
    EXPECT_TRUE(coordinator.isSignedIn()) << "the app confirms before signing out";
}

}  // namespace
