// The walkthrough's showcase, polish-explainer and summary pages, offscreen, with a fake
// host standing in for the dictation session.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTranslator>

#include "App/Onboarding/InlineMarkdownText.h"
#include "App/Onboarding/OnboardingController.h"
#include "App/Onboarding/PolishExplainerContent.h"
#include "App/Onboarding/SummaryContent.h"
#include "App/Onboarding/WalkthroughView.h"
#include "App/Onboarding/WalkthroughWindow.h"
#include "FakePractice.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/MarkingTranslator.h"

using namespace halvoro;
using halvoro::test::FakePermissionReading;
using halvoro::test::FakePracticeHost;
using halvoro::test::MarkingTranslator;

namespace {

class WalkthroughPagesTest : public ::testing::Test {
  public:
    void SetUp() override {
        static bool installed = false;
        if (!installed) {
            UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
            installed = true;
        }
        dependencies.defaults = &defaults;
        dependencies.permissions = &reader;
        dependencies.seconds = [] { return 0.0; };
    }

    std::unique_ptr<OnboardingController> open(const OnboardingStep& step) {
        auto controller = std::make_unique<OnboardingController>(dependencies);
        controller->setHost(&host);
        controller->setOpenShortcuts([this] { ++shortcutsOpened; });
        controller->setOpenWritingStyle([this] { ++writingStyleOpened; });
        controller->show(OnboardingMode::fullWalkthrough);
        while (controller->model()->flow().current() != step) {
            controller->model()->primary();
        }
        return controller;
    }

    static StepContent* stepOf(OnboardingController& controller) {
        return qobject_cast<WalkthroughView*>(controller.window()->content())->step();
    }

    // Stores the bindings and tells the window it became the active one again.
    void reloadBindings(OnboardingController& controller, const std::vector<ActionBinding>& list) {
        AppPreferences::saveActionBindings(list, defaults);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(controller.window(), &activate);
    }

    static QStringList textsOf(const QWidget& widget) {
        QStringList texts;
        for (const auto* text : widget.findChildren<KitText*>()) {
            texts << text->text();
        }
        return texts;
    }

    UserDefaults defaults;
    FakePermissionReading reader;
    FakePracticeHost host;
    OnboardingController::Dependencies dependencies;
    int shortcutsOpened = 0;
    int writingStyleOpened = 0;
};

ActionBinding binding(const char* id, ActionKind action, ModifierHotkey key, bool enabled = true) {
    return {QString::fromUtf8(id), action, key, enabled, true};
}

TEST_F(WalkthroughPagesTest, SummaryListsEnabledBindingsAsReloadedOnActivation) {
    using Entry = SummaryContent::Entry;
    struct Case {
        const char* name;
        std::vector<ActionBinding> bindings;
        std::vector<Entry> entries;
    };
    const Case cases[] = {
        {"defaults",
         ActionBinding::defaults(),
         {{"Dictate", QString::fromUtf8("Right ⌘"), false},
          {"Translate", QString::fromUtf8("Right ⌥"), true},
          {"Ask", QString::fromUtf8("Right ⇧"), true}}},
        {"the first disabled: the next one leads, without a divider",
         {binding("a", ActionKind::dictate, ModifierHotkey::rightCommand, false),
          binding("b", ActionKind::polish, ModifierHotkey::fnGlobe),
          binding("c", ActionKind::ask, ModifierHotkey::rightShift)},
         {{"Polish", QString::fromUtf8("Fn / 🌐"), false},
          {"Ask", QString::fromUtf8("Right ⇧"), true}}},
        {"two for one action, in stored order",
         {binding("a", ActionKind::translate, ModifierHotkey::leftOption),
          binding("b", ActionKind::ask, ModifierHotkey::rightShift, false),
          binding("c", ActionKind::translate, ModifierHotkey::rightControl)},
         {{"Translate", QString::fromUtf8("Left ⌥"), false},
          {"Translate", QString::fromUtf8("Right ⌃"), true}}},
        {"none enabled",
         {binding("a", ActionKind::dictate, ModifierHotkey::rightCommand, false)},
         {}},
    };
    AppPreferences::saveActionBindings(ActionBinding::defaults(), defaults);
    auto controller = open(OnboardingStep::summary());
    auto* summary = qobject_cast<SummaryContent*>(stepOf(*controller));
    ASSERT_NE(summary, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reloadBindings(*controller, c.bindings);
        const auto entries = summary->entries();
        ASSERT_EQ(entries.size(), c.entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i], c.entries[i]) << i << ": " << entries[i].title.toStdString();
        }
    }
    // The header and the note stay with an empty card.
    EXPECT_TRUE(textsOf(*summary).contains(QString::fromUtf8("Speak, don’t type")));
    ASSERT_NE(summary->findChild<Footnote*>(), nullptr);
    EXPECT_EQ(summary->findChild<Footnote*>()->text()->text(),
              QString::fromUtf8("Change these anytime in Settings → Shortcuts."));
}

TEST_F(WalkthroughPagesTest, SummaryActionNamesAreShownAsWrittenAndEverythingElseLocalized) {
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    AppPreferences::saveActionBindings(ActionBinding::defaults(), defaults);
    auto controller = open(OnboardingStep::summary());
    auto* summary = qobject_cast<SummaryContent*>(stepOf(*controller));
    ASSERT_NE(summary, nullptr);
    const auto entries = summary->entries();
    const QStringList texts = textsOf(*summary);
    QCoreApplication::removeTranslator(&translator);

    ASSERT_EQ(entries.size(), 3u);
    QStringList names;
    for (const auto& entry : entries) {
        names << entry.title;
    }
    EXPECT_EQ(names, (QStringList{"Dictate", "Translate", "Ask"}));
    for (const auto& text : {QString::fromUtf8("Speak, don’t type"),
                             QString::fromUtf8("You’re all set. Press a shortcut in any app and "
                                               "start talking."),
                             QString::fromUtf8("Change these anytime in Settings → Shortcuts.")}) {
        EXPECT_TRUE(texts.contains(MarkingTranslator::marked(text))) << text.toStdString();
    }
}

TEST_F(WalkthroughPagesTest, PolishExplainerShowsItsTextsWithHowAndWhatInItalics) {
    auto controller = open(OnboardingStep::polishExplainer());
    auto* page = qobject_cast<PolishExplainerContent*>(stepOf(*controller));
    ASSERT_NE(page, nullptr);
    const AttributedText& shown = page->description()->content();
    EXPECT_FALSE(shown.text.contains(u'*'));
    QStringList italic;
    for (const auto& range : shown.formats) {
        EXPECT_TRUE(range.format.fontItalic());
        italic << shown.text.mid(range.start, range.length);
    }
    EXPECT_EQ(italic, (QStringList{"how", "what"}));
    EXPECT_TRUE(
        shown.text.endsWith(u"Polish improves how it reads while keeping exactly what "
                            u"you meant."));

    const QStringList texts = textsOf(*page);
    for (const char* text : {"Polish: speak rough, get polished writing", "Make it yours",
                             "Style Notes", "Tone", "Turn it on when you want it"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }

    // The main window opens at Writing & Style; the walkthrough stays where it is.
    page->openWritingStyleButton()->click();
    EXPECT_EQ(writingStyleOpened, 1);
    EXPECT_EQ(shortcutsOpened, 0);
    EXPECT_TRUE(controller->window()->isVisible());
    EXPECT_EQ(controller->model()->flow().current(), OnboardingStep::polishExplainer());
}

// Answers the description with a text that holds HTML beside its own emphasis.
class MarkupTranslator final : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override {
        if (QString::fromUtf8(source).startsWith(u"An optional")) {
            return QStringLiteral("Mach <b>es</b> <i>besser</i>: *wie* & _was_");
        }
        return MarkingTranslator::marked(QString::fromUtf8(source));
    }
};

TEST_F(WalkthroughPagesTest, PolishExplainerTextsAreLocalizedAndATranslationsMarkupStaysText) {
    MarkupTranslator translator;
    QCoreApplication::installTranslator(&translator);
    auto controller = open(OnboardingStep::polishExplainer());
    auto* page = qobject_cast<PolishExplainerContent*>(stepOf(*controller));
    ASSERT_NE(page, nullptr);
    const QStringList texts = textsOf(*page);
    QCoreApplication::removeTranslator(&translator);

    const AttributedText& shown = page->description()->content();
    EXPECT_EQ(shown.text, QStringLiteral("Mach <b>es</b> <i>besser</i>: wie & was"));
    ASSERT_EQ(shown.formats.size(), 2);
    EXPECT_EQ(shown.text.mid(shown.formats[0].start, shown.formats[0].length), u"wie");
    EXPECT_EQ(shown.text.mid(shown.formats[1].start, shown.formats[1].length), u"was");
    EXPECT_EQ(page->description()->accessibleName(), shown.text);

    EXPECT_FALSE(texts.isEmpty());
    for (const auto& text : texts) {
        EXPECT_TRUE(text.startsWith(u'‹')) << text.toStdString();
    }
    EXPECT_EQ(page->openWritingStyleButton()->title(),
              MarkingTranslator::marked(QStringLiteral("Open Writing & Style")));
}

}  // namespace
