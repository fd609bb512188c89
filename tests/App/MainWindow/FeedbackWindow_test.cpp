#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "App/MainWindow/FeedbackComposerModel.h"
#include "App/MainWindow/FeedbackComposerView.h"
#include "App/MainWindow/FeedbackWindowController.h"
#include "LLM/FeedbackClient.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "Support/ZemError.h"

using namespace halvoro;

namespace {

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
    void SetUp() override {
        UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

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
    client->complete(std::unexpected(
        ZemError{ZemError::Code::unexpected, "Feedback is unavailable right now.", {}}));
    EXPECT_EQ(view.errorLine()->text(), QString("Feedback is unavailable right now."));
    EXPECT_TRUE(view.sendButton()->isEnabled());
}

TEST_F(FeedbackWindowTest, TheChosenTypeStandsOutOnLightAndDarkDesktops) {
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    // Left of the label, inside the button's face.
    const auto face = [](QAbstractButton* button) {
        return button->grab().toImage().pixelColor(6, button->height() / 2);
    };
    for (const bool dark : {false, true}) {
        QWidget window;
        FeedbackComposerModel model(email, client);
        auto* view = new FeedbackComposerView(&model, nullptr, &window);
        window.resize(420, 380);
        view->resize(window.size());
        view->kindButton(1)->click();
        // The desktop's scheme arrives after the form is built, as it does at a change.
        QPalette palette = window.palette();
        const QColor highlight = dark ? QColor(0x0A, 0x84, 0xFF) : QColor(0x30, 0x8C, 0xC6);
        palette.setColor(QPalette::Highlight, highlight);
        if (dark) {
            palette.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2D));
            palette.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3C));
            palette.setColor(QPalette::ButtonText, QColor(0xEC, 0xEC, 0xEE));
        }
        window.setPalette(palette);
        const QColor chosen = face(view->kindButton(1));
        const QColor other = face(view->kindButton(0));
        EXPECT_GT(distance(chosen, other), 60)
            << (dark ? "dark" : "light") << ": " << chosen.name().toStdString() << " vs "
            << other.name().toStdString();
        EXPECT_EQ(view->kindButton(1)->palette().color(QPalette::Button), highlight)
            << "the selection colour of the scheme now showing";
        view->kindButton(0)->click();
        EXPECT_EQ(face(view->kindButton(1)), other) << "an unchosen type looks like the rest";
    }
}

TEST_F(FeedbackWindowTest, NobodySignedInCannotSend) {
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
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
    controller.view()->editor()->setPlainText("First");
    controller.view()->sendButton()->click();
    controller.view()->cancelButton()->click();
    EXPECT_FALSE(window->isVisible());

    controller.show();
    EXPECT_TRUE(controller.view()->editor()->toPlainText().isEmpty()) << "a fresh form";
    EXPECT_TRUE(controller.view()->kindButton(0)->isChecked());
    client->complete({});  // the first form's send ends now
    EXPECT_TRUE(window->isVisible()) << "the new draft stays";

    controller.view()->editor()->setPlainText("Second");
    controller.view()->sendButton()->click();
    client->complete({});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(controller.window(), window);
}

TEST_F(FeedbackWindowTest, EscapeCancels) {
    FeedbackWindowController controller = makeController();
    controller.show();
    QApplication::setActiveWindow(controller.window());
    QTest::keyClick(controller.view()->editor(), Qt::Key_Escape);
    EXPECT_FALSE(controller.window()->isVisible());
}

}  // namespace
