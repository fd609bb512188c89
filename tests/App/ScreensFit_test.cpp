// The sign-in card and the walkthrough show every text whole in the interface language
// the process runs in (HALVORO_FIT_LANGUAGE, English when unset; ctest runs English,
// Japanese and Spanish): no text cut short, no field squeezed, no card outside its parent.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>

#include "App/MainWindow/MainWindowController.h"
#include "App/MainWindow/SignInView.h"
#include "App/Onboarding/FakePractice.h"
#include "App/Onboarding/OnboardingController.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "Auth/AuthCoordinator.h"
#include "LoopbackSignIn.h"
#include "Platform/UserDefaults.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "Support/InterfaceLanguage.h"
#include "support/TestUtil.h"
#include "support/UiKit/DarkDesktop.h"
#include "support/UiKit/LayoutFit.h"

namespace halvoro {
namespace {

using Screen = AuthCoordinator::Screen;

// HALVORO_FIT_SHOTS=<folder> also saves each checked screen there, for a look;
// HALVORO_FIT_DARK=1 checks them on a dark desktop palette.
void shoot(QWidget& widget, const QString& name) {
    // Screenshots are written only when HALVORO_FIT_SHOTS is set; the folder is created as needed.
    const QString folder = qEnvironmentVariable("HALVORO_FIT_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
}

QString language() {
    const QString code = qEnvironmentVariable("HALVORO_FIT_LANGUAGE");
    return code.isEmpty() ? QStringLiteral("en") : code;
}

class ScreensFitTest : public testing::Test {
  protected:
    // Runs once for the suite: UiKit, the interface language and, if HALVORO_FIT_DARK is set to
    // any value, the dark palette.
    static void SetUpTestSuite() {
        UiKit::install(*qApp);
        InterfaceLanguage::apply(language());
        if (qEnvironmentVariableIsSet("HALVORO_FIT_DARK")) {  // a dark desktop, for the shots
            QApplication::setPalette(test::darkDesktopPalette());
        }
    }

    void SetUp() override {
        // For a language other than English, the test stops unless a known string comes back
        // translated.
        if (language() != u"en") {
            // The translation is loaded: a text the interface shows is not the English one.
            ASSERT_NE(SignInView::tr("Welcome back"), QStringLiteral("Welcome back"));
        }
    }
};

// The check itself: a wrapped text squeezed below its lines, a card pushed past its
// parent's edge and a one-line text narrower than its line are each found; the same
// pieces laid out with room are not.
TEST_F(ScreensFitTest, TheCheckFindsSqueezedTextsAndCardsOffTheEdge) {
    QWidget parent;
    parent.resize(300, 200);
    auto* text = new KitText(
        QStringLiteral("A sentence long enough to wrap onto a few lines here"), QFont(),
        [] { return QColor(Qt::black); }, KitText::Mode::wrapping, &parent);
    auto* line = new KitText(
        QStringLiteral("One line"), QFont(), [] { return QColor(Qt::black); },
        KitText::Mode::oneLine, &parent);
    auto* card = new CardSurface(10, &parent);
    text->setGeometry(0, 0, 120, text->heightForWidth(120));
    line->setGeometry(0, 100, line->sizeHint().width(), line->sizeHint().height());
    card->setGeometry(100, 130, 150, 60);
    parent.show();
    // With every piece at its natural size, the check must find no fault.
    EXPECT_TRUE(test::LayoutFit::faults(parent).isEmpty())
        << test::LayoutFit::faults(parent).join(u'\n').toStdString();

    text->resize(120, text->heightForWidth(120) - 4);
    line->resize(line->sizeHint().width() - 6, line->height());
    card->move(200, 130);
    EXPECT_EQ(test::LayoutFit::faults(parent).size(), 3)
        << test::LayoutFit::faults(parent).join(u'\n').toStdString();
}

// Sign-in: every error the card shows, on the screen it shows on, at the window's least
// size and its usual one.
class SignInFitTest : public ScreensFitTest, protected test::LoopbackSignIn {
  protected:
    void SetUp() override {
        ScreensFitTest::SetUp();
        ASSERT_TRUE(started);
        // The second user is added with false; the "sign in, unconfirmed" case signs in as that
        // user.
        peer.addUser("ada@example.com", "correct horse");
        peer.addUser("new@example.com", "correct horse", false);
    }
};

TEST_F(SignInFitTest, EveryErrorShowsWithTheTitleAndFieldsWhole) {
    struct Case {
        const char* name;
        Screen screen;
        std::function<void(AuthCoordinator&)> act;
    };
    const Case cases[] = {
        {"sign in, empty", Screen::signIn(), [](auto& c) { c.signIn("", ""); }},
        {"sign in, wrong password", Screen::signIn(),
         [](auto& c) { c.signIn("ada@example.com", "wrong"); }},
        {"sign in, unconfirmed", Screen::signIn(),
         [](auto& c) { c.signIn("new@example.com", "correct horse"); }},
        {"sign up, empty", Screen::signUp(), [](auto& c) { c.signUp("", ""); }},
        {"sign up, weak password", Screen::signUp(),
         [](auto& c) { c.signUp("someone@example.com", "abc"); }},
        {"sign up, taken", Screen::signUp(),
         [](auto& c) { c.signUp("ada@example.com", "correct horse"); }},
        {"verify, empty", Screen::verify("new@example.com"),
         [](auto& c) { c.verifySignUpCode(""); }},
        {"verify, wrong code", Screen::verify("new@example.com"),
         [](auto& c) { c.verifySignUpCode("000000"); }},
        {"forgot, empty", Screen::forgotPassword(), [](auto& c) { c.forgotPassword(""); }},
        {"reset, empty", Screen::resetPassword("ada@example.com"),
         [](auto& c) { c.resetPassword("", ""); }},
        {"reset, wrong code", Screen::resetPassword("ada@example.com"),
         [](auto& c) { c.resetPassword("000000", "a new password"); }},
        {"google unavailable", Screen::signUp(), [](auto& c) { c.signInWithGoogle(); }},
    };
    // Each of the twelve cases runs at the window's minimum size and at its usual content size, 24
    // runs in all.
    for (const QSize size :
         {QSize(MainWindowController::minimumWidth, MainWindowController::minimumHeight),
          QSize(MainWindowController::contentWidth, MainWindowController::contentHeight)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.name << " at " << size.width() << "x" << size.height());
            // The coordinator is put on the case's screen before the view is built on it.
            coordinator.show(c.screen);
            SignInView view(&coordinator);
            view.resize(size);
            view.show();
            c.act(coordinator);
            // Waits until the request has finished and an error is set; on timeout the whole test
            // stops.
            ASSERT_TRUE(test::waitUntil(
                [&] { return !coordinator.isBusy() && coordinator.errorMessage().has_value(); }));
            test::LayoutFit::settle();
            EXPECT_TRUE(view.errorLine()->isVisible());
            // Shot names combine language, case name with dashes and width, such as
            // "signin-en-sign-in,-empty-<width>".
            shoot(view, QStringLiteral("signin-%1-%2-%3")
                            .arg(language(), QString::fromUtf8(c.name).replace(u' ', u'-'))
                            .arg(size.width()));
            const QStringList faults = test::LayoutFit::faults(view);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        }
    }
}

// The walkthrough: every step at the window's fixed 720 x 560, signed in and out, with the
// shortcuts bound and with none.
TEST_F(ScreensFitTest, EveryWalkthroughStepFitsItsWindow) {
    for (const bool signedIn : {false, true}) {
        for (const bool bound : {true, false}) {
            UserDefaults defaults;
            test::FakePermissionReading reader;
            // Every combination of signed in or out and bound or not is checked.
            reader.state = {true, false, false};
            test::FakePracticeHost host;
            host.signedIn = signedIn;
            OnboardingController::Dependencies dependencies;
            dependencies.defaults = &defaults;
            dependencies.permissions = &reader;
            dependencies.seconds = [] { return 1.3; };
            dependencies.services.hasSoundSettings = [] { return true; };
            OnboardingController controller(dependencies);
            controller.setHost(&host);
            controller.show(OnboardingMode::fullWalkthrough);
            // The fake reader answers the permission query after the walkthrough is shown.
            reader.answer();
            // With "no shortcuts", every binding is disabled through the model before any step is
            // checked.
            if (!bound) {
                auto bindings = controller.model()->bindings();
                for (auto& binding : bindings) {
                    binding.enabled = false;
                }
                controller.model()->setBindings(bindings);
            }
            QWidget* window = controller.window();
            // Checks each step, then calls primary() to advance, and stops after the last step has
            // been checked.
            for (;;) {
                test::LayoutFit::settle();
                SCOPED_TRACE(testing::Message() << "step " << controller.model()->flow().index
                                                << (signedIn ? ", signed in" : ", signed out")
                                                << (bound ? "" : ", no shortcuts"));
                EXPECT_EQ(window->size(), QSize(720, 560));
                if (signedIn && bound) {
                    // Only the signed-in, bound pass is shot, with the step index padded to two
                    // digits, such as "walkthrough-en-03".
                    shoot(*window, QStringLiteral("walkthrough-%1-%2")
                                       .arg(language())
                                       .arg(controller.model()->flow().index, 2, 10, QChar(u'0')));
                }
                const QStringList faults = test::LayoutFit::faults(*window);
                EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
                if (controller.model()->flow().isLast()) {
                    break;
                }
                controller.model()->primary();
            }
            // The window is closed and pending events are run before the next combination builds a
            // new controller.
            window->close();
            QCoreApplication::processEvents();
        }
    }
}

}  // namespace
}  // namespace halvoro
