/*
 * Exercises the onboarding practice views. These are the preview panel that renders each practice
 * stage, the live transcript text, the practice step (try area, keycap, translate picker, samples,
 * read-in choice), the selection demo and the controller moving between walkthrough steps. A
 * fixture builds a WalkthroughModel over a fake permission reader and a fake practice host, with a
 * chosen sign-in state and bindings, and counts requests to open the shortcuts. Tests drive the
 * models directly or through the sink attached to the host, then compare visible texts, bodies,
 * status words and the order of host calls. The interface language is set to English before each
 * test because most expectations are English literals.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include "AnswerPanel/MarkdownText.h"
#include "App/Onboarding/LiveTranscriptText.h"
#include "App/Onboarding/OnboardingController.h"
#include "App/Onboarding/OnboardingSamples.h"
#include "App/Onboarding/PracticeContent.h"
#include "App/Onboarding/PracticeModel.h"
#include "App/Onboarding/PracticePreviewPanel.h"
#include "App/Onboarding/SelectionDemoContent.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "App/Onboarding/WalkthroughView.h"
#include "App/Onboarding/WalkthroughWindow.h"
#include "FakePractice.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/HalvoroMenuPicker.h"
#include "Support/HalvoroControls/HalvoroSegmented.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/Spinner.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "Support/ModifierHotkey.h"
#include "support/MarkingTranslator.h"
#include "support/TestUtil.h"

using namespace halvoro;
using halvoro::test::FakePermissionReading;
using halvoro::test::FakePracticeHost;
using halvoro::test::MarkingTranslator;

namespace {

using Body = PracticePreviewPanel::Body;

// none passes no host at all to the walkthrough; the other two set the fake host's signedIn flag.
enum class Host { none, signedOut, signedIn };

class PracticeViewsTest : public ::testing::Test {
  public:
    // The kit is installed once per process, through a static flag that outlives each fixture. The
    // dereferenced cast requires the running application to be a QApplication.
    void SetUp() override {
        static bool installed = false;
        if (!installed) {
            UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
            installed = true;
        }
        // Set before each test so that the English literals in the expectations match what the
        // views show.
        useInterfaceLanguage(QStringLiteral("en"));
    }
    // Written to the standard defaults, not the fixture's own defaults, so it is cleared after
    // every test to keep one test's language from leaking into the next.
    void TearDown() override { useInterfaceLanguage({}); }

    static void useInterfaceLanguage(const QString& code) {
        AppPreferences::setInterfaceLanguage(code, UserDefaults::standard());
    }

    // The default keys, `unbound` disabled.
    static std::vector<ActionBinding> bindingsWithout(std::optional<ActionKind> unbound) {
        // Every default binding is kept enabled except those of `unbound`. With std::nullopt no
        // ActionKind compares equal, so all of them stay enabled.
        auto bindings = ActionBinding::defaults();
        for (auto& binding : bindings) {
            binding.enabled = binding.action != unbound;
        }
        return bindings;
    }

    // Each call replaces the previous model, so the returned reference and any content built on it
    // must not outlive the next call. Loops therefore rebuild their content after calling this.
    WalkthroughModel& walkthrough(Host hostState,
                                  std::vector<ActionBinding> bindings = ActionBinding::defaults()) {
        // The host object is shared by all three states. For Host::none it is simply not passed,
        // and the model then gets nullptr.
        host.signedIn = hostState == Host::signedIn;
        WalkthroughModel::Callbacks callbacks;
        // The counter is how tests see that a "shortcut" button asked to open the shortcuts.
        callbacks.openShortcuts = [this] { ++shortcutsOpened; };
        model = std::make_unique<WalkthroughModel>(
            OnboardingMode::fullWalkthrough, std::make_unique<OnboardingModel>(reader, [] {}),
            hostState == Host::none ? nullptr : &host, std::move(bindings), callbacks);
        return *model;
    }

    // The texts a user sees on `widget`, top to bottom.
    static QStringList visibleTexts(const QWidget& widget) {
        // Only texts visible relative to `widget` and non-empty are kept, in findChildren order.
        // Hidden cards and empty labels therefore don't count as shown.
        QStringList texts;
        for (const auto* text : widget.findChildren<KitText*>()) {
            if (text->isVisibleTo(&widget) && !text->text().isEmpty()) {
                texts << text->text();
            }
        }
        return texts;
    }

    // Clicks the first visible button whose title matches. If none matches, it records a failure
    // and returns, so the test goes on.
    static void clickButton(const QWidget& widget, const QString& title) {
        for (auto* button : widget.findChildren<StyledButton*>()) {
            if (button->title() == title && button->isVisibleTo(&widget)) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << title.toStdString();
    }

    // Owned by the fixture and passed to PracticeContent, which reads and stores the translation
    // target here.
    UserDefaults defaults;
    FakePermissionReading reader;
    FakePracticeHost host;
    std::unique_ptr<WalkthroughModel> model;
    int shortcutsOpened = 0;
};

// One stage fed to the panel, with what it passes to showStage (stage, partial, beforeAfter,
// before) followed by the body, status word, status colour and body texts expected afterwards.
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
    // The same "Listening…" string is both the status word and the body text while nothing has
    // been heard.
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
    // The panel is shown so that layout and visibility checks behave as they would on screen.
    panel.resize(PracticePreviewPanel::width, 300);
    panel.show();
    // The cases run in order on the one panel. For example, "stale" must disappear in idle, and
    // the "ignored" before text must not show in a plain result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases pin the rules: a partial shows only while recording, and verbatim even with
        // markup. Processing replaces it with a fixed message. A result is shown literally, not as
        // markdown. A before/after comparison needs a non-empty before text, and an answer renders
        // markdown under an "Answer" heading and ignores the before text.
        panel.showStage(c.stage, c.partial, c.beforeAfter, c.before);
        // An answer is rendered off the main thread.
        ASSERT_TRUE(test::waitUntil([&] { return panel.answerView()->isContentShown(); }));
        EXPECT_EQ(panel.body(), c.body);
        EXPECT_EQ(panel.statusWord(), c.status);
        EXPECT_EQ(panel.statusColor(), c.statusColor);
        EXPECT_EQ(panel.bodyTexts(), c.texts) << panel.bodyTexts().join(u'|').toStdString();
        // The spinner turns only while the body is the working one, so it must stop again after
        // processing.
        EXPECT_EQ(panel.spinner()->isSpinning(), c.body == Body::working);
    }
}

TEST_F(PracticeViewsTest, PanelRendersAnAnswersMarkdownButNeverMarkup) {
    PracticePreviewPanel panel;
    panel.resize(PracticePreviewPanel::width, 300);
    panel.show();
    // A heading, a list, and a raw image tag that must come out as literal text rather than as a
    // fetched image.
    panel.showStage(PracticeStage::answer(QStringLiteral(
                        "# Serendipity\n- a happy accident\n- <img src=\"http://x/y.png\">")),
                    {});
    int changes = 0;
    // Connected after showStage, so the single expected emission is the one sent when the
    // asynchronous render lands.
    QObject::connect(&panel, &PracticePreviewPanel::changed, [&] { ++changes; });
    ASSERT_TRUE(test::waitUntil([&] { return panel.answerView()->isContentShown(); }));
    EXPECT_EQ(changes, 1);  // once the answer is in place, for observers to read it
    // Posted events are flushed so that the document is read after any queued updates from the
    // render.
    QCoreApplication::sendPostedEvents();
    QTextDocument* doc = panel.answerView()->document();
    // List items are prefixed with a bullet and two spaces, and the heading keeps only its words.
    EXPECT_EQ(doc->toPlainText(),
              QStringLiteral("Serendipity\n\u2022  a happy accident\n\u2022  <img "
                             "src=\"http://x/y.png\">"));
    // The first fragment of the first block is the heading, which must be bolder than normal text.
    EXPECT_GT(doc->begin().begin().fragment().charFormat().fontWeight(), QFont::Normal);
    EXPECT_TRUE(panel.answerView()->isReadOnly());
    EXPECT_TRUE(panel.answerView()->textInteractionFlags() & Qt::TextSelectableByMouse);
    // The answer takes the height its text needs rather than scrolling inside the card, once
    // the layouts above it have taken the new size.
    EXPECT_TRUE(test::waitUntil([&] {
        // Allows one pixel below the document's height, which qRound may lose.
        return panel.answerView()->height() >= qRound(doc->size().height()) - 1;
    })) << panel.answerView()->height()
        << " for a text of " << doc->size().height();
}

TEST_F(PracticeViewsTest, LiveTextWrapsToItsWidthAndFollowsEachNewText) {
    LiveTranscriptText text(QFont(), HalvoroTheme::inkMuted);
    // The height of one line of the default font, which the empty and short texts must still
    // occupy.
    const int line = text.fontMetrics().height();
    text.setText(QStringLiteral("hello"));
    EXPECT_EQ(text.heightForWidth(268), line);
    text.setText(QStringLiteral("hello ").repeated(200));
    // 200 repetitions of "hello " cannot fit in a few lines at 268 pixels. Doubling the width must
    // lower the height, and asking again at 268 must give the same answer as before.
    const int narrow = text.heightForWidth(268);
    EXPECT_GT(narrow, 10 * line);
    EXPECT_LT(text.heightForWidth(536), narrow);
    EXPECT_EQ(text.heightForWidth(268), narrow);
    // One word longer than the width breaks anywhere rather than running out of the card.
    text.setText(QStringLiteral("x").repeated(400));
    EXPECT_GT(text.heightForWidth(268), line);
    text.setText({});
    // Even with no text the view keeps one line of height, so the card doesn't collapse between
    // partials.
    EXPECT_EQ(text.heightForWidth(268), line);
}

TEST_F(PracticeViewsTest, PanelFollowsItsModelAndIgnoresTheStreamWhileWorking) {
    PracticeModel model(ActionKind::dictate, nullptr, false);
    PracticePreviewPanel panel;
    // The second argument turns on the before/after comparison, which is why the result below
    // shows "You said" with the spokenBefore text.
    panel.follow(&model, true);
    EXPECT_EQ(panel.body(), Body::placeholder);
    model.recordingStarted();
    model.partialTranscript(QStringLiteral("um so"));
    EXPECT_EQ(panel.bodyTexts(), QStringList{QStringLiteral("um so")});
    model.processingStarted(QStringLiteral("um so the plan"));
    // A partial that arrives after processing has started must not bring the stream back into the
    // working body.
    model.partialTranscript(QStringLiteral("So the"));
    EXPECT_EQ(panel.body(), Body::working);
    model.deliver(QStringLiteral("So, the plan."), PracticeOutputKind::replaceOrDictation);
    EXPECT_EQ(panel.bodyTexts(),
              (QStringList{QStringLiteral("You said"), QStringLiteral("um so the plan"),
                           QStringLiteral("Halvoro wrote"), QStringLiteral("So, the plan.")}));
    // reset returns the panel to the placeholder and clears the status word.
    model.reset();
    EXPECT_EQ(panel.body(), Body::placeholder);
    EXPECT_EQ(panel.statusWord(), QString());
    {
        // A model that goes first leaves the panel as it was.
        auto gone = std::make_unique<PracticeModel>(ActionKind::dictate, nullptr, false);
        // Following a second model leaves the panel on that model's updates. When it is destroyed,
        // the panel keeps the listening body it last showed, with no crash.
        panel.follow(gone.get());
        gone->recordingStarted();
    }
    EXPECT_EQ(panel.body(), Body::listening);
}

TEST_F(PracticeViewsTest, PanelLocalizesItsOwnTextsAndShowsSessionTextsAsTheyStand) {
    // Installed so that texts passed through translation come out marked and session texts come
    // out as they are.
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    PracticePreviewPanel panel;
    panel.showStage(PracticeStage::recording(), {});
    EXPECT_EQ(panel.statusWord(), MarkingTranslator::marked(QStringLiteral("Listening\u2026")));
    EXPECT_EQ(panel.bodyTexts(),
              QStringList{MarkingTranslator::marked(QStringLiteral("Listening\u2026"))});
    // The partial "Listening" is session text, so it is shown unmarked even though it resembles
    // the marked status word.
    panel.showStage(PracticeStage::recording(), QStringLiteral("Listening"));
    EXPECT_EQ(panel.bodyTexts(), QStringList{QStringLiteral("Listening")});
    panel.showStage(PracticeStage::result(QStringLiteral("Done")), {}, true,
                    QStringLiteral("said"));
    EXPECT_EQ(
        panel.bodyTexts(),
        (QStringList{MarkingTranslator::marked(QStringLiteral("You said")), QStringLiteral("said"),
                     MarkingTranslator::marked(QStringLiteral("Halvoro wrote")),
                     QStringLiteral("Done")}));
    // The result text "Done" is shown unmarked while the status word "Done" is marked, which tells
    // the two sources apart.
    EXPECT_EQ(panel.statusWord(), MarkingTranslator::marked(QStringLiteral("Done")));
    panel.showStage(PracticeStage::error(QStringLiteral("Microphone unavailable")), {});
    EXPECT_EQ(panel.bodyTexts(), QStringList{QStringLiteral("Microphone unavailable")});
    QCoreApplication::removeTranslator(&translator);
}

// One try-area case: whether the practiced action keeps its shortcut, the host state, the stored
// translation target, and the area expected.
struct TryAreaCase {
    const char* name;
    bool bound;
    Host host;
    QString target;
    PracticeContent::TryArea area;
};

TEST_F(PracticeViewsTest, TryAreaOffersTheFirstThingThatApplies) {
    using Area = PracticeContent::TryArea;
    // The expected areas follow a fixed order: a missing shortcut wins over sign-in, and sign-in
    // wins over choosing a language. No host at all counts as signed out.
    const std::vector<TryAreaCase> common = {
        {"no shortcut, signed in", false, Host::signedIn, QStringLiteral("de"), Area::noShortcut},
        {"no shortcut, signed out", false, Host::signedOut, QStringLiteral("de"), Area::noShortcut},
        {"signed out", true, Host::signedOut, QStringLiteral("de"), Area::signIn},
        {"no host", true, Host::none, QStringLiteral("de"), Area::signIn},
        {"ready", true, Host::signedIn, QStringLiteral("de"), Area::sample},
    };
    for (ActionKind action : {ActionKind::dictate, ActionKind::translate, ActionKind::ask}) {
        auto cases = common;
        // Added per action because only translate needs a target. With an empty target, the other
        // actions still offer their sample.
        cases.push_back({"no target",
                         true,
                         Host::signedIn,
                         {},
                         action == ActionKind::translate ? Area::chooseLanguage : Area::sample});
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(title(action).toStdString()) + ": " + c.name);
            // Stored before the walkthrough and content are built, since PracticeContent reads the
            // target when it is constructed.
            AppPreferences::setTranslationTargetLanguage(c.target, defaults);
            auto& walk = walkthrough(
                c.host, bindingsWithout(c.bound ? std::nullopt : std::optional(action)));
            PracticeContent content(action, walk, defaults);
            EXPECT_EQ(content.tryArea(), c.area);
            const auto key = firstEnabledHotkey(action, walk.bindings());
            // The keycap shows the short title of the first enabled key for the action, or nothing
            // when there is none.
            EXPECT_EQ(content.keycapText(), key ? shortTitle(*key) : QString());
            const QStringList texts = visibleTexts(content);
            // The sample text must be visible only in the sample area, and the sign-in hint only
            // in the sign-in area.
            EXPECT_EQ(texts.contains(content.sample()), c.area == Area::sample);
            EXPECT_EQ(
                texts.contains(QStringLiteral("Sign in from the main window to try this live.")),
                c.area == Area::signIn);
        }
    }
}

TEST_F(PracticeViewsTest, ShortcutButtonsOpenTheShortcutsAndBindingsReloadedUpdateTheStep) {
    auto& walk = walkthrough(Host::signedIn, bindingsWithout(ActionKind::dictate));
    PracticeContent content(ActionKind::dictate, walk, defaults);
    // Dictate is unbound here, so the step offers "Set up a shortcut", and clicking it calls
    // openShortcuts.
    clickButton(content, QStringLiteral("Set up a shortcut"));
    EXPECT_EQ(shortcutsOpened, 1);
    // The user binds the key in the main window and comes back.
    walk.setBindings(ActionBinding::defaults());
    EXPECT_EQ(content.tryArea(), PracticeContent::TryArea::sample);
    EXPECT_FALSE(content.keycapText().isEmpty());
    clickButton(content, QStringLiteral("Change shortcut"));
    EXPECT_EQ(shortcutsOpened, 2);

    // The selection demo depends on the ask binding, so disabling ask turns its card to
    // shortcutMissing and empties its keycap.
    SelectionDemoContent demo(SelectionDemoKind::rewrite, walk);
    walk.setBindings(bindingsWithout(ActionKind::ask));
    EXPECT_EQ(demo.actionCard(), SelectionDemoContent::ActionCard::shortcutMissing);
    EXPECT_TRUE(demo.keycapText().isEmpty());
    clickButton(demo, QStringLiteral("Set up a shortcut"));
    EXPECT_EQ(shortcutsOpened, 3);
}

TEST_F(PracticeViewsTest, TranslatePickerStoresTheTargetAtOnce) {
    auto& walk = walkthrough(Host::signedIn);
    PracticeContent content(ActionKind::translate, walk, defaults);
    auto* picker = content.targetPicker();
    ASSERT_NE(picker, nullptr);
    // With the target cleared by earlier tests, the picker starts on its "Choose…" entry.
    EXPECT_EQ(picker->currentLabel(), QStringLiteral("Choose\u2026"));
    EXPECT_EQ(content.tryArea(), PracticeContent::TryArea::chooseLanguage);
    // One "Choose…" entry followed by 42 languages.
    ASSERT_EQ(picker->options().size(), 1 + 42);
    EXPECT_EQ(picker->options().at(3).label, QStringLiteral("Japanese \u00b7 \u65e5\u672c\u8a9e"));

    // Opens the picker's menu and triggers the action at `index`. The test expects menu actions to
    // line up with options one for one.
    auto choose = [&](int index) {
        QMenu* menu = picker->openMenu();
        ASSERT_NE(menu, nullptr);
        menu->actions().at(index)->trigger();
        menu->close();
    };
    choose(3);
    // Choosing stores the language code at once, with no confirm step.
    EXPECT_EQ(AppPreferences::translationTargetLanguage(defaults), QStringLiteral("ja"));
    EXPECT_EQ(content.tryArea(), PracticeContent::TryArea::sample);
    EXPECT_EQ(picker->currentLabel(), picker->options().at(3).label);
    // Choosing entry 0 stores an empty target: the key is present but empty, and the step goes
    // back to asking for a language.
    choose(0);
    EXPECT_TRUE(
        defaults.contains(QString::fromLatin1(AppPreferences::Keys::translationTargetLanguage)));
    EXPECT_EQ(AppPreferences::translationTargetLanguage(defaults), QString());
    EXPECT_EQ(content.tryArea(), PracticeContent::TryArea::chooseLanguage);

    // A new view starts from the stored choice.
    AppPreferences::setTranslationTargetLanguage(QStringLiteral("de"), defaults);
    // A new view reads the stored "de" when it is built and labels the picker with its entry.
    PracticeContent again(ActionKind::translate, walk, defaults);
    EXPECT_EQ(again.translateTarget(), QStringLiteral("de"));
    EXPECT_EQ(again.targetPicker()->currentLabel(), QStringLiteral("German \u00b7 Deutsch"));
}

TEST_F(PracticeViewsTest, SamplesFollowTheInterfaceLanguageTargetAndReadInChoice) {
    // Run for an interface with English samples and for one with Japanese samples. Each pass
    // rebuilds the walkthrough after switching the language.
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ja")}) {
        SCOPED_TRACE(language.toStdString());
        useInterfaceLanguage(language);
        const auto samples = OnboardingSamples::forLocalization(language);
        auto& walk = walkthrough(Host::signedIn);

        // A target equal to the samples' primary language code asks for the English sample. The
        // upper-case code and "fr" both get the primary-language sample, so the match is expected
        // to be case-sensitive.
        for (const auto& [target, expected] : std::vector<std::pair<QString, QString>>{
                 {samples.primaryLanguageCode, samples.translateReadEnglish},
                 {samples.primaryLanguageCode.toUpper(), samples.translateReadPrimary},
                 {QStringLiteral("fr"), samples.translateReadPrimary}}) {
            AppPreferences::setTranslationTargetLanguage(target, defaults);
            PracticeContent translate(ActionKind::translate, walk, defaults);
            EXPECT_EQ(translate.sample(), expected) << target.toStdString();
        }

        PracticeContent dictate(ActionKind::dictate, walk, defaults);
        EXPECT_EQ(dictate.sample(), samples.dictate);

        PracticeContent ask(ActionKind::ask, walk, defaults);
        // The extra argument gives the headline and the English and primary-language samples to
        // use instead of the defaults for ask.
        PracticeContent askAnything(ActionKind::ask, walk, defaults,
                                    {QStringLiteral("Ask anything"), samples.askAnythingEnglish,
                                     samples.askAnythingPrimary});
        EXPECT_EQ(askAnything.headline(), QStringLiteral("Ask anything"));
        EXPECT_EQ(ask.headline(), QStringLiteral("Try asking"));
        // When the samples have no primary language, there is nothing to choose between, so no
        // read-in choice exists and the English samples are used.
        if (!samples.hasPrimaryLanguage) {
            EXPECT_EQ(ask.readInChoice(), nullptr);
            EXPECT_EQ(ask.sample(), samples.askEnglish);
            EXPECT_EQ(askAnything.sample(), samples.askAnythingEnglish);
            continue;
        }
        // Otherwise the primary language is the default until the user picks English.
        EXPECT_EQ(ask.sampleLanguage(), SampleLanguage::primary);
        EXPECT_EQ(ask.sample(), samples.askPrimary);
        EXPECT_EQ(askAnything.sample(), samples.askAnythingPrimary);
        auto* readIn = ask.readInChoice();
        ASSERT_NE(readIn, nullptr);
        EXPECT_EQ(readIn->options().at(0).label, QStringLiteral("English"));
        EXPECT_EQ(readIn->options().at(1).label, samples.primaryLanguageLabel);
        // Segment 0 is English. Clicking it switches the sample and what is shown.
        QTest::mouseClick(readIn->segments().at(0), Qt::LeftButton);
        EXPECT_EQ(ask.sample(), samples.askEnglish);
        EXPECT_TRUE(visibleTexts(ask).contains(samples.askEnglish));
        // Each step has its own choice, so askAnything is switched separately.
        QTest::mouseClick(askAnything.readInChoice()->segments().at(0), Qt::LeftButton);
        EXPECT_EQ(askAnything.sample(), samples.askAnythingEnglish);
    }
}

// One selection-demo case: whether ask keeps its shortcut, the host state, and the action card
// expected.
struct DemoCase {
    const char* name;
    bool bound;
    Host host;
    SelectionDemoContent::ActionCard card;
};

TEST_F(PracticeViewsTest, SelectionDemoActionCardAndTermFollowKeyAndSignIn) {
    using Card = SelectionDemoContent::ActionCard;
    // Same order of precedence as the try area: a missing shortcut first, then sign-in, then the
    // instructions.
    const std::vector<DemoCase> cases = {
        {"no shortcut, signed in", false, Host::signedIn, Card::shortcutMissing},
        {"no shortcut, signed out", false, Host::signedOut, Card::shortcutMissing},
        {"signed out", true, Host::signedOut, Card::signIn},
        {"no host", true, Host::none, Card::signIn},
        {"ready", true, Host::signedIn, Card::instructions},
    };
    const auto samples = OnboardingSamples::forLocalization(QStringLiteral("en"));
    for (auto kind : {SelectionDemoKind::explain, SelectionDemoKind::rewrite}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(
                std::string(kind == SelectionDemoKind::explain ? "explain: " : "rewrite: ") +
                c.name);
            auto& walk = walkthrough(
                c.host, bindingsWithout(c.bound ? std::nullopt : std::optional(ActionKind::ask)));
            SelectionDemoContent demo(kind, walk);
            EXPECT_EQ(demo.actionCard(), c.card);
            // The interface is English here, so the demo offers no choice of asking language.
            EXPECT_EQ(demo.askInChoice(), nullptr);
            // The draft stays editable whatever card is shown, and it starts with the sample
            // draft.
            EXPECT_FALSE(demo.draft()->isReadOnly());
            const QString joined = visibleTexts(demo).join(u'\n');
            if (kind == SelectionDemoKind::explain) {
                EXPECT_EQ(demo.draft()->toPlainText(), samples.explainDraft);
                // The term is named only by the instructions, in curly quotes.
                EXPECT_EQ(joined.contains(QStringLiteral("\u201cserendipity\u201d")),
                          c.card == Card::instructions);
                // The command to speak is shown only with the instructions card.
                EXPECT_EQ(joined.contains(samples.explainCommandEnglish),
                          c.card == Card::instructions);
            } else {
                EXPECT_EQ(demo.draft()->toPlainText(), samples.rewriteDraft);
                EXPECT_EQ(joined.contains(samples.rewriteCommand), c.card == Card::instructions);
            }
        }
    }
}

// The draft has no frame of its own: its card wears the kit's ring while the draft has the
// focus, in either theme, around the text and never over it.
TEST_F(PracticeViewsTest, TheDraftsCardWearsTheKitsRingAroundTheText) {
    // Both themes are checked because each draws its own focus ring. The theme is written to the
    // standard defaults and reset to koi at the end.
    for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
        AppPreferences::setAppTheme(theme, UserDefaults::standard());
        for (auto kind : {SelectionDemoKind::explain, SelectionDemoKind::rewrite}) {
            SCOPED_TRACE(
                std::string(theme == AppPreferences::AppTheme::koi ? "koi, " : "classic, ") +
                (kind == SelectionDemoKind::explain ? "explain" : "rewrite"));
            SelectionDemoContent demo(kind, walkthrough(Host::signedIn));
            demo.resize(860, 560);
            demo.show();
            demo.activateWindow();
            // Keyboard focus needs an active window, so the test is skipped where the platform
            // won't activate one.
            if (!QTest::qWaitForWindowActive(&demo)) {
                GTEST_SKIP() << "the platform does not activate windows";
            }
            QPlainTextEdit* draft = demo.draft();
            draft->setCursorWidth(0);  // the caret blinks; the ring is what is looked at
            // The card is the draft's parent, so the draft's geometry is already in the card's
            // coordinates, the same ones the grabbed images use.
            QWidget* card = draft->parentWidget();
            draft->clearFocus();
            const QImage plain = card->grab().toImage();
            draft->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(draft->hasFocus());
            const QImage focused = card->grab().toImage();
            const QRect text = draft->geometry();
            // Each pixel that differs between the unfocused and focused grabs is counted as ring
            // if it lies outside the draft, or as overText if it lies inside.
            int ring = 0;
            int overText = 0;
            for (int y = 0; y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    if (plain.pixel(x, y) != focused.pixel(x, y)) {
                        ++(text.contains(x, y) ? overText : ring);
                    }
                }
            }
            // At least width + height changed pixels, a loose lower bound for a ring drawn around
            // the card.
            EXPECT_GE(ring, card->width() + card->height()) << "the ring shows";
            EXPECT_EQ(overText, 0) << "the text stays as it was";
            draft->clearFocus();
            // Focus is cleared first so that the click itself must give the draft focus back.
            QTest::mouseClick(draft->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
            EXPECT_TRUE(draft->hasFocus()) << "a click in the text focuses it";
        }
    }
    AppPreferences::setAppTheme(AppPreferences::AppTheme::koi, UserDefaults::standard());
}

TEST_F(PracticeViewsTest, ExplainAsksInThePrimaryLanguageUntilEnglishIsChosen) {
    // Japanese has a primary language, so explain offers a choice of asking language and starts in
    // Japanese.
    useInterfaceLanguage(QStringLiteral("ja"));
    const auto samples = OnboardingSamples::forLocalization(QStringLiteral("ja"));
    auto& walk = walkthrough(Host::signedIn);
    SelectionDemoContent explain(SelectionDemoKind::explain, walk);
    EXPECT_EQ(explain.command(), samples.explainCommandPrimary);
    ASSERT_NE(explain.askInChoice(), nullptr);
    // Segment 0 is English. Picking it changes the language and the command shown.
    QTest::mouseClick(explain.askInChoice()->segments().at(0), Qt::LeftButton);
    EXPECT_EQ(explain.askLanguage(), SampleLanguage::english);
    EXPECT_TRUE(visibleTexts(explain).contains(samples.explainCommandEnglish));
    // Rewrite has no asking-language choice and always uses its single command.
    SelectionDemoContent rewrite(SelectionDemoKind::rewrite, walk);
    EXPECT_EQ(rewrite.askInChoice(), nullptr);
    EXPECT_EQ(rewrite.command(), samples.rewriteCommand);
}

TEST_F(PracticeViewsTest, SessionResultsShowOnlyInThePreviewAndTheDraftStaysAsTyped) {
    auto& walk = walkthrough(Host::signedIn);
    SelectionDemoContent demo(SelectionDemoKind::rewrite, walk);
    // attach registers the demo's model with the host, as the session would see it: an ask that
    // captures the selection.
    demo.attach();
    ASSERT_EQ(host.attached, &demo.model());
    EXPECT_TRUE(host.attached->capturesSelection());
    EXPECT_EQ(host.attached->practiceAction(), ActionKind::ask);
    // Markup in the typed draft stays as literal text; the assertions below check that results
    // never touch it.
    demo.draft()->setPlainText(QStringLiteral("my own <b>draft</b>"));
    host.attached->recordingStarted();
    host.attached->processingStarted(QStringLiteral("make it formal"));
    host.attached->deliver(QStringLiteral("My own draft."), PracticeOutputKind::replaceOrDictation);
    // A replacement result is shown only in the preview panel.
    EXPECT_EQ(demo.panel()->bodyTexts(), QStringList{QStringLiteral("My own draft.")});
    host.attached->deliver(QStringLiteral("It means *luck*."), PracticeOutputKind::answer);
    EXPECT_EQ(demo.panel()->body(), PracticePreviewPanel::Body::answer);
    EXPECT_EQ(demo.draft()->toPlainText(), QStringLiteral("my own <b>draft</b>"));
    demo.detach();
    // Attaching and detaching are the only host calls; the demo starts no microphone itself.
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("attach"), QStringLiteral("detach")}));
}

TEST_F(PracticeViewsTest, StepSwitchBuildsLiveStepsThatLetGoWhenLeftMidSession) {
    useInterfaceLanguage(QStringLiteral("ja"));
    const auto samples = OnboardingSamples::forLocalization(QStringLiteral("ja"));
    OnboardingController::Dependencies dependencies;
    dependencies.defaults = &defaults;
    dependencies.permissions = &reader;
    // A clock that always reads 0, so nothing in the controller depends on real time.
    dependencies.seconds = [] { return 0.0; };
    OnboardingController controller(dependencies);
    host.signedIn = true;
    controller.setHost(&host);
    controller.show(OnboardingMode::fullWalkthrough);
    auto& view = *qobject_cast<WalkthroughView*>(controller.window()->content());
    // Presses the primary button until the flow reaches `step`. This would loop forever if the
    // step were never reached.
    auto goTo = [&](const OnboardingStep& step) {
        while (controller.model()->flow().current() != step) {
            controller.model()->primary();
        }
    };

    goTo(OnboardingStep::practice(ActionKind::dictate));
    auto* practice = qobject_cast<PracticeContent*>(view.step());
    ASSERT_NE(practice, nullptr);
    // A QPointer, so the test can tell when the step's model has been destroyed.
    QPointer<PracticeSink> sink = host.attached;
    ASSERT_EQ(sink, &practice->model());
    sink->recordingStarted();
    sink->partialTranscript(QStringLiteral("half a"));
    // Cleared so that the first call recorded after leaving is the one checked.
    host.calls.clear();
    controller.model()->primary();  // left while the session runs
    // Leaving mid-recording detaches the step's model first. value(0) gives an empty string if no
    // call was made, so the check fails rather than crashes.
    EXPECT_EQ(host.calls.value(0), QStringLiteral("detach"));
    // The old step is deleted later, so deferred deletes are run before checking that its model is
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sink.isNull());

    goTo(OnboardingStep::askAnything());
    practice = qobject_cast<PracticeContent*>(view.step());
    ASSERT_NE(practice, nullptr);
    // The ask-anything step is a PracticeContent for ask with its own headline and samples, and it
    // does not capture the selection.
    EXPECT_EQ(practice->headline(), QStringLiteral("Ask anything"));
    EXPECT_EQ(practice->sample(), samples.askAnythingPrimary);
    EXPECT_EQ(practice->model().action(), ActionKind::ask);
    EXPECT_FALSE(practice->model().capturesSelection());

    goTo(OnboardingStep::explain());
    auto* explain = qobject_cast<SelectionDemoContent*>(view.step());
    ASSERT_NE(explain, nullptr);
    EXPECT_EQ(explain->kind(), SelectionDemoKind::explain);
    // Arriving on the explain step attaches its model to the host.
    EXPECT_EQ(host.attached, &explain->model());
    // Return in the draft starts a new line; it does not move on.
    explain->draft()->setFocus();
    explain->draft()->moveCursor(QTextCursor::End);
    // Sent straight to the draft, so the key reaches the editor rather than any window shortcut.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(explain->draft(), &press);
    EXPECT_EQ(controller.model()->flow().current(), OnboardingStep::explain());
    // The newline is added to the draft, and the flow stays on explain.
    EXPECT_EQ(explain->draft()->toPlainText(), samples.explainDraft + u'\n');

    controller.model()->primary();
    auto* rewrite = qobject_cast<SelectionDemoContent*>(view.step());
    ASSERT_NE(rewrite, nullptr);
    EXPECT_EQ(rewrite->kind(), SelectionDemoKind::rewrite);
    // The window is closed and events processed so that the controller's cleanup runs before the
    // fixture goes.
    controller.window()->close();
    QCoreApplication::processEvents();
}

TEST_F(PracticeViewsTest, StepsLocalizeTheirTextsAndShowSamplesAsTheyStand) {
    const auto samples = OnboardingSamples::forLocalization(QStringLiteral("en"));
    MarkingTranslator translator;
    // The translator is installed only while the views are built. Texts set at construction keep
    // their marks after it is removed.
    QCoreApplication::installTranslator(&translator);
    auto& walk = walkthrough(Host::signedIn);
    AppPreferences::setTranslationTargetLanguage(QStringLiteral("de"), defaults);
    PracticeContent translate(ActionKind::translate, walk, defaults);
    SelectionDemoContent explain(SelectionDemoKind::explain, walk);
    QCoreApplication::removeTranslator(&translator);

    // Samples and keycap titles are shown as they stand. Every other visible text must carry the
    // translator's mark.
    const QStringList verbatim = {
        samples.translateReadPrimary, samples.explainCommandEnglish,
        shortTitle(*firstEnabledHotkey(ActionKind::translate, walk.bindings())),
        shortTitle(*firstEnabledHotkey(ActionKind::ask, walk.bindings()))};
    for (const QWidget* step :
         {static_cast<QWidget*>(&translate), static_cast<QWidget*>(&explain)}) {
        for (const QString& text : visibleTexts(*step)) {
            if (!verbatim.contains(text)) {
                // The test treats a leading ‹ as the sign of a text that went through translation.
                EXPECT_TRUE(text.startsWith(QStringLiteral("\u2039"))) << text.toStdString();
            }
        }
    }
    EXPECT_TRUE(visibleTexts(translate).contains(samples.translateReadPrimary));
    EXPECT_TRUE(visibleTexts(explain).contains(samples.explainCommandEnglish));
    // The explain instructions are translated as a whole and then get the sample term filled in.
    EXPECT_TRUE(visibleTexts(explain).contains(
        MarkingTranslator::marked(
            QStringLiteral("Select \u201c%1\u201d above, press your shortcut, and ask:"))
            .arg(samples.explainTerm)));
    // The picker's languages are names, not texts to translate; only "Choose…" is.
    EXPECT_EQ(translate.targetPicker()->options().at(0).label,
              MarkingTranslator::marked(QStringLiteral("Choose\u2026")));
    // Language names are built from fixed names, not translated, so they carry no mark.
    EXPECT_EQ(translate.targetPicker()->options().at(1).label,
              QStringLiteral("English \u00b7 English"));
}

}  // namespace
