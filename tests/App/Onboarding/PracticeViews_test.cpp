#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>

#include "AnswerPanel/MarkdownText.h"
#include "App/Onboarding/PracticeModel.h"
#include "App/Onboarding/PracticePreviewPanel.h"
#include "Support/HalvoroControls/Spinner.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/MarkingTranslator.h"

using namespace halvoro;
using halvoro::test::MarkingTranslator;

namespace {

using Body = PracticePreviewPanel::Body;

class PracticeViewsTest : public ::testing::Test {
  public:
    void SetUp() override {
        static bool installed = false;
        if (!installed) {
            UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
            installed = true;
        }
    }
};

struct PanelCase {
    const char* name;
    PracticeStage stage;
    QString partial;
    bool beforeAfter;
    QString before;
    Body body;
    QString status;
    QColor statusColor;
    QStringList texts;
};

TEST_F(PracticeViewsTest, PanelShowsEachStage) {
    const QString ellipsis = QStringLiteral("Listening\u2026");
    const std::vector<PanelCase> cases = {
        {"idle",
         PracticeStage::idle(),
         QStringLiteral("stale"),
         false,
         {},
         Body::placeholder,
         {},
         {},
         {QStringLiteral("Your result will appear here.")}},
        {"recording, nothing heard yet",
         PracticeStage::recording(),
         {},
         false,
         {},
         Body::listening,
         ellipsis,
         HalvoroTheme::violet(),
         {ellipsis}},
        {"recording with words",
         PracticeStage::recording(),
         QStringLiteral("hello <b>there"),
         false,
         {},
         Body::listening,
         ellipsis,
         HalvoroTheme::violet(),
         {QStringLiteral("hello <b>there")}},
        {"processing hides the stream",
         PracticeStage::processing(),
         QStringLiteral("streamed so far"),
         false,
         {},
         Body::working,
         QStringLiteral("Working\u2026"),
         HalvoroTheme::inkMuted(),
         {QStringLiteral("Cleaning that up\u2026")}},
        {"plain result",
         PracticeStage::result(QStringLiteral("# Not a heading")),
         {},
         false,
         QStringLiteral("ignored"),
         Body::result,
         QStringLiteral("Done"),
         HalvoroTheme::positive(),
         {QStringLiteral("# Not a heading")}},
        {"before and after",
         PracticeStage::result(QStringLiteral("Clean.")),
         {},
         true,
         QStringLiteral("um, clean"),
         Body::comparison,
         QStringLiteral("Done"),
         HalvoroTheme::positive(),
         {QStringLiteral("You said"), QStringLiteral("um, clean"), QStringLiteral("Halvoro wrote"),
          QStringLiteral("Clean.")}},
        {"before and after without before",
         PracticeStage::result(QStringLiteral("Clean.")),
         {},
         true,
         {},
         Body::result,
         QStringLiteral("Done"),
         HalvoroTheme::positive(),
         {QStringLiteral("Clean.")}},
        {"answer",
         PracticeStage::answer(QStringLiteral("**Yes**, it is.")),
         {},
         true,
         QStringLiteral("is it"),
         Body::answer,
         QStringLiteral("Done"),
         HalvoroTheme::positive(),
         {QStringLiteral("Answer"), QStringLiteral("Yes, it is.")}},
        {"error",
         PracticeStage::error(QStringLiteral("The assistant had nothing to say.")),
         {},
         false,
         {},
         Body::error,
         QStringLiteral("Error"),
         HalvoroTheme::dangerText(),
         {QStringLiteral("The assistant had nothing to say.")}},
    };
    // One panel through every stage, so a body left over from the stage before shows.
    PracticePreviewPanel panel;
    panel.resize(PracticePreviewPanel::width, 300);
    panel.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel.showStage(c.stage, c.partial, c.beforeAfter, c.before);
        EXPECT_EQ(panel.body(), c.body);
        EXPECT_EQ(panel.statusWord(), c.status);
        EXPECT_EQ(panel.statusColor(), c.statusColor);
        EXPECT_EQ(panel.bodyTexts(), c.texts) << panel.bodyTexts().join(u'|').toStdString();
        EXPECT_EQ(panel.spinner()->isSpinning(), c.body == Body::working);
    }
}

TEST_F(PracticeViewsTest, PanelRendersAnAnswersMarkdownButNeverMarkup) {
    PracticePreviewPanel panel;
    panel.resize(PracticePreviewPanel::width, 300);
    panel.show();
    panel.showStage(PracticeStage::answer(QStringLiteral(
                        "# Serendipity\n- a happy accident\n- <img src=\"http://x/y.png\">")),
                    {});
    QTextDocument* doc = panel.answerView()->document();
    EXPECT_EQ(doc->toPlainText(),
              QStringLiteral("Serendipity\n\u2022  a happy accident\n\u2022  <img "
                             "src=\"http://x/y.png\">"));
    EXPECT_GT(doc->begin().begin().fragment().charFormat().fontWeight(), QFont::Normal);
    EXPECT_TRUE(panel.answerView()->isReadOnly());
    EXPECT_TRUE(panel.answerView()->textInteractionFlags() & Qt::TextSelectableByMouse);
    // The answer takes the height its text needs rather than scrolling inside the card.
    EXPECT_GE(panel.answerView()->height(), qRound(doc->size().height()) - 1);
}

TEST_F(PracticeViewsTest, PanelFollowsItsModelAndIgnoresTheStreamWhileWorking) {
    PracticeModel model(ActionKind::dictate, nullptr, false);
    PracticePreviewPanel panel;
    panel.follow(&model, true);
    EXPECT_EQ(panel.body(), Body::placeholder);
    model.recordingStarted();
    model.partialTranscript(QStringLiteral("um so"));
    EXPECT_EQ(panel.bodyTexts(), QStringList{QStringLiteral("um so")});
    model.processingStarted(QStringLiteral("um so the plan"));
    model.partialTranscript(QStringLiteral("So the"));
    EXPECT_EQ(panel.body(), Body::working);
    model.deliver(QStringLiteral("So, the plan."), PracticeOutputKind::replaceOrDictation);
    EXPECT_EQ(panel.bodyTexts(),
              (QStringList{QStringLiteral("You said"), QStringLiteral("um so the plan"),
                           QStringLiteral("Halvoro wrote"), QStringLiteral("So, the plan.")}));
    model.reset();
    EXPECT_EQ(panel.body(), Body::placeholder);
    EXPECT_EQ(panel.statusWord(), QString());
    {
        // A model that goes first leaves the panel as it was.
        auto gone = std::make_unique<PracticeModel>(ActionKind::dictate, nullptr, false);
        panel.follow(gone.get());
        gone->recordingStarted();
    }
    EXPECT_EQ(panel.body(), Body::listening);
}

TEST_F(PracticeViewsTest, PanelLocalizesItsOwnTextsAndShowsSessionTextsAsTheyStand) {
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    PracticePreviewPanel panel;
    panel.showStage(PracticeStage::recording(), {});
    EXPECT_EQ(panel.statusWord(), MarkingTranslator::marked(QStringLiteral("Listening\u2026")));
    EXPECT_EQ(panel.bodyTexts(),
              QStringList{MarkingTranslator::marked(QStringLiteral("Listening\u2026"))});
    panel.showStage(PracticeStage::recording(), QStringLiteral("Listening"));
    EXPECT_EQ(panel.bodyTexts(), QStringList{QStringLiteral("Listening")});
    panel.showStage(PracticeStage::result(QStringLiteral("Done")), {}, true,
                    QStringLiteral("said"));
    EXPECT_EQ(
        panel.bodyTexts(),
        (QStringList{MarkingTranslator::marked(QStringLiteral("You said")), QStringLiteral("said"),
                     MarkingTranslator::marked(QStringLiteral("Halvoro wrote")),
                     QStringLiteral("Done")}));
    EXPECT_EQ(panel.statusWord(), MarkingTranslator::marked(QStringLiteral("Done")));
    panel.showStage(PracticeStage::error(QStringLiteral("Microphone unavailable")), {});
    EXPECT_EQ(panel.bodyTexts(), QStringList{QStringLiteral("Microphone unavailable")});
    QCoreApplication::removeTranslator(&translator);
}

}  // namespace
