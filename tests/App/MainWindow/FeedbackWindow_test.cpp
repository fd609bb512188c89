/*
 * Checks the feedback form's view and window controller against the model and a client that holds
 * submissions. The view enables, disables and relabels its controls as the model's phase and
 * message change. It is drawn in the app's kit and theme rather than the desktop palette, and it
 * handles Return, Control+Return and Escape. The controller builds a fresh model each time the
 * window shows, reuses one window, and closes it after a send only if the form that sent is still
 * showing.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>
#include <vector>

#include "App/MainWindow/FeedbackComposerModel.h"
#include "App/MainWindow/FeedbackComposerView.h"
#include "App/MainWindow/FeedbackWindowController.h"
#include "LLM/FeedbackClient.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/HalvoroSegmented.h"
#include "Support/HalvoroControls/KitPalette.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "Support/ZemError.h"
#include "support/UiKit/DarkDesktop.h"
#include "support/UiKit/EveryDesktopAndTheme.h"

using namespace halvoro;

namespace {

// Parks each submission's callback until complete() runs it, oldest first, so a test decides when
// and how each send ends.
class HeldFeedbackClient : public FeedbackClient {
  public:
    void submit(const FeedbackRequestBody& body, std::function<void(Result<void>)> done) override {
        bodies.push_back(body);
        pending.push_back(std::move(done));
    }
    void complete(Result<void> result) {
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(std::move(result));
    }

    std::vector<FeedbackRequestBody> bodies;
    std::vector<std::function<void(Result<void>)>> pending;
};

class FeedbackWindowTest : public ::testing::Test {
  protected:
    // Installs the kit on the running application before each test. This relies on the test
    // program having created a QApplication, since the cast yields null otherwise.
    void SetUp() override {
        UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

    // The factory runs each time the controller needs a form, building a new model that shares
    // this fixture's email and held client.
    FeedbackWindowController makeController() {
        return FeedbackWindowController(
            [this] { return std::make_unique<FeedbackComposerModel>(email, client); });
    }

    std::optional<QString> email = QString("ada@example.com");
    std::shared_ptr<HeldFeedbackClient> client = std::make_shared<HeldFeedbackClient>();
};

TEST_F(FeedbackWindowTest, TheFormFollowsItsModel) {
    FeedbackComposerModel model(email, client);
    FeedbackComposerView view(&model, nullptr);
    EXPECT_FALSE(view.sendButton()->isEnabled());
    EXPECT_EQ(view.senderLine()->text(), QString("Sending as ada@example.com"));
    EXPECT_TRUE(view.kindButton(0)->isChecked());
    // Button index 1 is the idea kind, and picking it unchecks the first button.
    view.kindButton(1)->click();
    EXPECT_EQ(model.kind(), FeedbackKind::idea);
    EXPECT_FALSE(view.kindButton(0)->isChecked());

    view.editor()->setPlainText("  \n ");
    EXPECT_FALSE(view.sendButton()->isEnabled());
    view.editor()->setPlainText("It works");
    EXPECT_TRUE(view.sendButton()->isEnabled());
    view.sendButton()->click();
    EXPECT_EQ(view.sendButton()->text(), QString("Sending…"));
    EXPECT_FALSE(view.sendButton()->isEnabled());
    EXPECT_FALSE(view.editor()->isEnabled());
    EXPECT_FALSE(view.kindButton(2)->isEnabled());
    // A failed send puts the error text on the error line and re-enables Send, so the user can
    // retry.
    client->complete(std::unexpected(
        ZemError{ZemError::Code::unexpected, "Feedback is unavailable right now.", {}}));
    EXPECT_EQ(view.errorLine()->text(), QString("Feedback is unavailable right now."));
    EXPECT_TRUE(view.sendButton()->isEnabled());
}

// The window is drawn with the kit in the app's theme, like the main window: a dark
// desktop palette changes nothing, and the chosen type is the segmented control's plate.
TEST_F(FeedbackWindowTest, TheWindowKeepsTheAppsLookOnADarkDesktop) {
    // The dark palette is applied both before and after the window shows, standing for a desktop
    // scheme that is already dark and one that turns dark while the window is open.
    const QPalette dark = test::darkDesktopPalette();
    const test::RestoredPalette restore;
    for (const char* theme : {"koi", "classic"}) {
        SCOPED_TRACE(theme);
        // The theme is read from user defaults when the controller builds its window, and the key
        // is removed after the loop.
        UserDefaults::standard().setString(AppPreferences::appThemeKey, theme);
        QApplication::setPalette(dark);
        FeedbackWindowController controller = makeController();
        controller.show();
        QApplication::setPalette(dark);  // the desktop's scheme changes while it shows
        FeedbackComposerView* view = controller.view();
        EXPECT_NE(qobject_cast<HalvoroSegmented*>(view->kindPicker()), nullptr);
        EXPECT_NE(qobject_cast<StyledButton*>(view->sendButton()), nullptr);
        EXPECT_NE(qobject_cast<StyledButton*>(view->cancelButton()), nullptr);
        EXPECT_NE(qobject_cast<KitText*>(view->senderLine()), nullptr);
        view->kindButton(1)->click();
        EXPECT_EQ(view->kindPicker()->selection().toInt(), static_cast<int>(FeedbackKind::idea));
        // The pixel at (3,3) lies in the window's background, so it shows the theme's canvas
        // colour and not the desktop's window colour.
        const QImage shot = controller.window()->grab().toImage();
        EXPECT_EQ(shot.pixelColor(3, 3), HalvoroTheme::canvas()) << "the theme's canvas";
        const QPoint inEditor = view->editor()->mapTo(controller.window(), QPoint(20, 20));
        EXPECT_EQ(shot.pixelColor(inEditor), QColor(Qt::white)) << "the message field";
        EXPECT_EQ(view->editor()->palette().color(QPalette::Text), HalvoroTheme::ink());
        // The lambda grabs the window afresh on each call, sampling 5 px in from Send's left edge
        // at half its height. This lets the colour before and after typing be compared.
        const auto sendFace = [&] {
            StyledButton* send = view->sendButton();
            const QPoint at = send->mapTo(controller.window(), QPoint(5, send->height() / 2));
            return controller.window()->grab().toImage().pixelColor(at);
        };
        const QColor idle = sendFace();
        view->editor()->setPlainText("Hello");
        const QColor ready = sendFace();
        // Send must be at least 25 lightness units paler while the message is empty than once it
        // holds text.
        EXPECT_GT(idle.lightness(), ready.lightness() + 25)
            << "Send pales while it cannot send: " << idle.name().toStdString() << " vs "
            << ready.name().toStdString();
        controller.window()->close();
    }
    UserDefaults::standard().remove(AppPreferences::appThemeKey);
}

// A selection in the message takes the kit's colours, as in the panes, not the desktop's.
TEST_F(FeedbackWindowTest, TheMessageSelectsInTheKitsColours) {
    // Runs the body once for each desktop palette and theme pair, handing in the desktop palette
    // so its highlight colour can be ruled out below.
    test::onEveryDesktopAndTheme([this](const QPalette& palette, const char* theme) {
        FeedbackWindowController controller = makeController();
        controller.show();
        controller.window()->activateWindow();
        // The selection colours are checked on an active, focused editor. Where the platform never
        // activates the window, the test is skipped instead of failing.
        if (!QTest::qWaitForWindowActive(controller.window())) {
            GTEST_SKIP() << "the platform does not activate windows";
        }
        QPlainTextEdit* editor = controller.view()->editor();
        editor->setPlainText("It selects in violet");
        editor->setFocus(Qt::OtherFocusReason);
        editor->selectAll();
        const QImage shot = editor->grab().toImage();
        // Setting HALVORO_SHOTS to a directory saves each grab there, named by theme, for a visual
        // check.
        if (const QString shots = qEnvironmentVariable("HALVORO_SHOTS"); !shots.isEmpty()) {
            shot.save(QStringLiteral("%1/feedback-selection-%2.png").arg(shots, theme));
        }
        // At least 100 pixels must carry the kit's light highlight colour, and none may carry the
        // desktop palette's highlight.
        EXPECT_GE(test::pixelsInside(shot, KitPalette::light().color(QPalette::Highlight)), 100)
            << "the kit's selection band";
        EXPECT_EQ(test::pixelsInside(shot, palette.color(QPalette::Highlight)), 0)
            << "the desktop's";
        controller.window()->close();
    });
}

TEST_F(FeedbackWindowTest, NobodySignedInCannotSend) {
    // A model with no email shows the sign-in prompt and keeps Send disabled even when the message
    // has text.
    FeedbackComposerModel model(std::nullopt, client);
    FeedbackComposerView view(&model, nullptr);
    view.editor()->setPlainText("Hello");
    EXPECT_EQ(view.senderLine()->text(), QString("Sign in to send feedback."));
    EXPECT_FALSE(view.sendButton()->isEnabled());
}

TEST_F(FeedbackWindowTest, ReturnBreaksTheLineAndControlReturnSends) {
    FeedbackComposerModel model(email, client);
    FeedbackComposerView view(&model, nullptr);
    view.editor()->setPlainText("one");
    view.editor()->moveCursor(QTextCursor::End);
    // Return alone adds a line break to the message. Control+Return sends, and the body carries
    // the trimmed "one".
    QTest::keyClick(view.editor(), Qt::Key_Return);
    EXPECT_EQ(model.message(), QString("one\n"));
    EXPECT_TRUE(client->bodies.empty());
    QTest::keyClick(view.editor(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(client->bodies.size(), 1u);
    EXPECT_EQ(client->bodies[0].message, QString("one"));
}

TEST_F(FeedbackWindowTest, ASendClosesTheWindowOnlyWhileItsFormShows) {
    FeedbackWindowController controller = makeController();
    controller.show();
    QWidget* window = controller.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString("Send Feedback"));
    // Closing this window must not quit the application.
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
    controller.view()->editor()->setPlainText("First");
    controller.view()->sendButton()->click();
    // The first form's send is still parked in the client when Cancel hides the window.
    controller.view()->cancelButton()->click();
    EXPECT_FALSE(window->isVisible());

    controller.show();
    EXPECT_TRUE(controller.view()->editor()->toPlainText().isEmpty()) << "a fresh form";
    EXPECT_TRUE(controller.view()->kindButton(0)->isChecked());
    // The first form's completion arrives while a different form is showing, so the window stays
    // open.
    client->complete({});  // the first form's send ends now
    EXPECT_TRUE(window->isVisible()) << "the new draft stays";

    controller.view()->editor()->setPlainText("Second");
    controller.view()->sendButton()->click();
    // This completion belongs to the form on screen, so the window closes. The controller keeps
    // the same window object for later shows.
    client->complete({});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(controller.window(), window);
}

TEST_F(FeedbackWindowTest, EscapeCancels) {
    FeedbackWindowController controller = makeController();
    controller.show();
    QApplication::setActiveWindow(controller.window());
    // Escape in the editor cancels, hiding the window without a send.
    QTest::keyClick(controller.view()->editor(), Qt::Key_Escape);
    EXPECT_FALSE(controller.window()->isVisible());
}

}  // namespace
