// The walkthrough's showcase, polish-explainer and summary pages, offscreen, with a fake
// host standing in for the dictation session.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTranslator>

#include "App/Onboarding/InlineMarkdownText.h"
#include "App/Onboarding/OnboardingController.h"
#include "App/Onboarding/OnboardingSamples.h"
#include "App/Onboarding/PolishExplainerContent.h"
#include "App/Onboarding/PracticePreviewPanel.h"
#include "App/Onboarding/ShowcaseContent.h"
#include "App/Onboarding/SummaryContent.h"
#include "App/Onboarding/WalkthroughView.h"
#include "App/Onboarding/WalkthroughWindow.h"
#include "FakePractice.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/Keycap.h"
#include "Support/HalvoroTheme/UiKit.h"
#include "support/MarkingTranslator.h"

using namespace halvoro;
using halvoro::test::FakePermissionReading;
using halvoro::test::FakePracticeHost;
using halvoro::test::MarkingTranslator;

namespace {

// Shared fixture that wires a UserDefaults, a fake permission reader and a fake practice host into
// the controller's dependencies. It also counts how often the Shortcuts and Writing & Style panes
// are asked for.
class WalkthroughPagesTest : public ::testing::Test {
  public:
    void SetUp() override {
        // UiKit is installed on the application only once per process; the static flag stops later
        // SetUp calls from installing it again.
        static bool installed = false;
        if (!installed) {
            UiKit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
            installed = true;
        }
        dependencies.defaults = &defaults;
        dependencies.permissions = &reader;
        // The seconds source always returns 0.0, so nothing the controller times depends on when
        // the test runs.
        dependencies.seconds = [] { return 0.0; };
    }

    // Closed windows go at the next turn of the loop; the host must outlive them.
    void TearDown() override {
        // Passing nullptr delivers pending DeferredDelete events for every object, not only for
        // one receiver.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Builds a controller in full-walkthrough mode and presses primary until the flow's current
    // step equals step. withHost=false gives the controller no host at all, and the two callbacks
    // only bump the fixture's counters.
    std::unique_ptr<OnboardingController> open(const OnboardingStep& step, bool withHost = true) {
        auto controller = std::make_unique<OnboardingController>(dependencies);
        controller->setHost(withHost ? &host : nullptr);
        controller->setOpenShortcuts([this] { ++shortcutsOpened; });
        controller->setOpenWritingStyle([this] { ++writingStyleOpened; });
        controller->show(OnboardingMode::fullWalkthrough);
        while (controller->model()->flow().current() != step) {
            controller->model()->primary();
        }
        return controller;
    }

    // Assumes the window's content is a WalkthroughView; the step it returns is whatever page the
    // flow currently shows.
    static StepContent* stepOf(OnboardingController& controller) {
        return qobject_cast<WalkthroughView*>(controller.window()->content())->step();
    }

    // Stores the bindings and tells the window it became the active one again.
    void reloadBindings(OnboardingController& controller, const std::vector<ActionBinding>& list) {
        // Stores the bindings in the fixture's defaults, which the controller reads. The
        // activation is sent synchronously, and callers check the refreshed page right after this
        // returns.
        AppPreferences::saveActionBindings(list, defaults);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(controller.window(), &activate);
    }

    // Collects every KitText under widget, hidden ones included, in findChildren order.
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

// Every binding made here passes true as its last field; only id, action, key and enabled vary.
ActionBinding binding(const char* id, ActionKind action, ModifierHotkey key, bool enabled = true) {
    return {QString::fromUtf8(id), action, key, enabled, true};
}

// The defaults with Dictate's binding switched off.
std::vector<ActionBinding> withoutDictate() {
    auto bindings = ActionBinding::defaults();
    for (auto& binding : bindings) {
        // Every binding except Dictate's ends up enabled, including any default binding that was
        // disabled before.
        binding.enabled = binding.action != ActionKind::dictate;
    }
    return bindings;
}

// Where `widget` sits in `ancestor`'s coordinates.
int topIn(const QWidget* widget, const QWidget* ancestor) {
    return widget->mapTo(ancestor, QPoint(0, 0)).y();
}

// Returns the first KitText under root with exactly this text that is visible relative to root. It
// returns null when there is none, which the tests use to check that a sample is absent.
const KitText* textShowing(const QWidget& root, const QString& text) {
    for (const auto* label : root.findChildren<KitText*>()) {
        if (label->text() == text && label->isVisibleTo(&root)) {
            return label;
        }
    }
    return nullptr;
}

// Every mix of bindings, host and sign-in must give both showcases the same action area and
// keycap. A missing shortcut wins over a missing sign-in, and having no host counts as signed out.
TEST_F(WalkthroughPagesTest, ShowcaseOffersTheSampleOnlyWithAShortcutAndALiveSignedInSession) {
    using Area = ShowcaseContent::ActionArea;
    struct Case {
        const char* name;
        std::vector<ActionBinding> bindings;
        bool withHost;
        bool signedIn;
        Area area;
        QString keycap;
    };
    // In the signed-in case the first Dictate binding is disabled, so the keycap comes from the
    // enabled one (Left Alt), not from the first in the list.
    const Case cases[] = {
        {"no shortcut, signed in", withoutDictate(), true, true, Area::shortcutMissing, {}},
        {"no shortcut, signed out", withoutDictate(), true, false, Area::shortcutMissing, {}},
        {"no shortcut, no host", withoutDictate(), false, false, Area::shortcutMissing, {}},
        {"signed out", ActionBinding::defaults(), true, false, Area::signIn,
         QString::fromUtf8("Right Super")},
        {"no host", ActionBinding::defaults(), false, false, Area::signIn,
         QString::fromUtf8("Right Super")},
        {"signed in",
         {binding("a", ActionKind::dictate, ModifierHotkey::rightCommand, false),
          binding("b", ActionKind::dictate, ModifierHotkey::leftOption)},
         true,
         true,
         Area::readAloud,
         QString::fromUtf8("Left Alt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppPreferences::saveActionBindings(c.bindings, defaults);
        host.signedIn = c.signedIn;
        for (auto showcase : {Showcase::fillers, Showcase::lists}) {
            auto controller = open(OnboardingStep::showcase(showcase), c.withHost);
            auto* step = qobject_cast<ShowcaseContent*>(stepOf(*controller));
            ASSERT_NE(step, nullptr);
            EXPECT_EQ(step->actionArea(), c.area);
            EXPECT_EQ(step->keycapText(), c.keycap);
            // The showcase's model is attached to the host only when a host exists; otherwise
            // host.attached stays null.
            EXPECT_EQ(host.attached, c.withHost ? &step->model() : nullptr);
            const auto samples = OnboardingSamples::current();
            const QString sample =
                showcase == Showcase::fillers ? samples.showcaseFillers : samples.showcaseLists;
            // The sample shows only on the read-aloud area; the missing-shortcut and sign-in areas
            // hide it.
            EXPECT_EQ(textShowing(*step, sample) != nullptr, c.area == Area::readAloud);
            // Both ways to the shortcuts open the main window's Shortcuts pane.
            const int opened = shortcutsOpened;
            // Clicks every visible button. On the missing-shortcut and read-aloud areas exactly
            // one of them opens Shortcuts, and on the sign-in area none does.
            for (auto* button : step->findChildren<StyledButton*>()) {
                if (button->isVisibleTo(step)) {
                    button->click();
                }
            }
            EXPECT_EQ(shortcutsOpened - opened, c.area == Area::signIn ? 0 : 1);
            controller->window()->close();
        }
    }
}

// The key badge follows its title, 8 points after the title's ink, whether the title fits
// on one line or wraps onto two: a wrapped title is as wide as its longest line, so the
// badge does not drift to the column's edge. Measured on the step as drawn.
TEST_F(WalkthroughPagesTest, TheKeyBadgeFollowsItsTitleWrappedOrNot) {
    // name is also the exact title text that is searched for beside the keycap.
    struct Case {
        const char* name;
        OnboardingStep step;
        bool wraps;
        bool keyBoundLater = false;  // the step opens without its key, which comes back bound
    };
    const Case cases[] = {
        {"Try dictating", OnboardingStep::practice(ActionKind::dictate), false},
        {"Filler words, gone", OnboardingStep::showcase(Showcase::fillers), false},
        {"Lists, formatted for you", OnboardingStep::showcase(Showcase::lists), true},
        {"Lists, formatted for you", OnboardingStep::showcase(Showcase::lists), true, true},
        {"Ask about what you select", OnboardingStep::explain(), true},
        {"Rewrite what you select", OnboardingStep::rewrite(), true},
    };
    // Runs every case under both themes and then restores koi; the theme lives in the standard
    // defaults, not in the fixture's.
    for (auto theme : {AppPreferences::AppTheme::koi, AppPreferences::AppTheme::classic}) {
        AppPreferences::setAppTheme(theme, UserDefaults::standard());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (c.keyBoundLater ? ", key bound later" : ""));
            AppPreferences::saveActionBindings(
                c.keyBoundLater ? withoutDictate() : ActionBinding::defaults(), defaults);
            auto controller = open(c.step);
            // Lets the layout settle before measuring. After a late rebinding, a second pass lays
            // out the badge that just came back.
            QCoreApplication::processEvents();
            if (c.keyBoundLater) {
                reloadBindings(*controller, ActionBinding::defaults());
                QCoreApplication::processEvents();
            }
            const Keycap* keycap = stepOf(*controller)->findChild<Keycap*>();
            ASSERT_NE(keycap, nullptr);
            ASSERT_TRUE(keycap->isVisible());
            QWidget* row = keycap->parentWidget();
            const KitText* title = nullptr;
            // The title is looked up among the keycap row's KitText children; if several carry the
            // same text, the last match wins.
            for (const KitText* text : row->findChildren<KitText*>()) {
                if (text != keycap && text->text() == QString::fromUtf8(c.name)) {
                    title = text;
                }
            }
            ASSERT_NE(title, nullptr);
            // A title taller than 1.5 line heights counts as wrapped: with a 16-pixel line, any
            // height above 24 means two lines.
            EXPECT_EQ(title->height() > 1.5 * title->fontMetrics().height(), c.wraps);

            const QImage image = row->grab().toImage();
            // Pixel (0,0) of the grabbed row is taken as the background, and any other colour
            // counts as ink.
            const QRgb background = image.pixel(0, 0);
            const QRect titleBox = title->geometry();
            int titleInk = -1;
            // Scans every column from the title's left edge up to the keycap's x; the last column
            // with any non-background pixel inside the title box is the title's rightmost ink.
            for (int x = titleBox.left(); x < keycap->x(); ++x) {
                for (int y = titleBox.top(); y <= titleBox.bottom(); ++y) {
                    if (image.pixel(x, y) != background) {
                        titleInk = x;
                    }
                }
            }
            int keycapInk = -1;
            const int middle = keycap->geometry().center().y();
            // Only the keycap's middle row is scanned, stopping at the first non-background pixel,
            // which is the badge's left ink edge.
            for (int x = keycap->x(); x < image.width() && keycapInk < 0; ++x) {
                if (image.pixel(x, middle) != background) {
                    keycapInk = x;
                }
            }
            ASSERT_GE(titleInk, 0);
            ASSERT_GE(keycapInk, 0);
            // The gap counts the background columns between the two inks. Title ink at 100 and
            // badge ink at 109 give 8, inside the 7 to 11 tolerance.
            const int gap = keycapInk - titleInk - 1;
            EXPECT_GE(gap, 7);
            EXPECT_LE(gap, 11);
            controller->window()->close();
        }
    }
    AppPreferences::setAppTheme(AppPreferences::AppTheme::koi, UserDefaults::standard());
}

// Each activation re-reads both the bindings and the host's sign-in state on the same page. The
// area goes from missing shortcut, to sign-in once Dictate is bound, to read-aloud once signed in,
// and back to missing with an empty keycap.
TEST_F(WalkthroughPagesTest, ShowcaseFollowsBindingsAndSignInAsReloadedOnActivation) {
    AppPreferences::saveActionBindings(withoutDictate(), defaults);
    host.signedIn = false;
    auto controller = open(OnboardingStep::showcase(Showcase::lists));
    auto* step = qobject_cast<ShowcaseContent*>(stepOf(*controller));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->actionArea(), ShowcaseContent::ActionArea::shortcutMissing);

    reloadBindings(*controller, ActionBinding::defaults());
    EXPECT_EQ(step->actionArea(), ShowcaseContent::ActionArea::signIn);
    EXPECT_EQ(step->keycapText(), QString::fromUtf8("Right Super"));
    // The new sign-in flag is only checked after the next activation.
    host.signedIn = true;
    reloadBindings(*controller, ActionBinding::defaults());
    EXPECT_EQ(step->actionArea(), ShowcaseContent::ActionArea::readAloud);
    reloadBindings(*controller, withoutDictate());
    EXPECT_EQ(step->actionArea(), ShowcaseContent::ActionArea::shortcutMissing);
    EXPECT_EQ(step->keycapText(), QString());
}

// Drives the attached model through one dictation and checks what the preview panel shows at each
// stage.
TEST_F(WalkthroughPagesTest, ShowcaseShowsWhatWasSaidAboveWhatHalvoroWrote) {
    host.signedIn = true;
    auto controller = open(OnboardingStep::showcase(Showcase::fillers));
    auto* step = qobject_cast<ShowcaseContent*>(stepOf(*controller));
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(host.attached, &step->model());
    PracticePreviewPanel* panel = step->panel();
    EXPECT_EQ(panel->QWidget::width(), 300);
    EXPECT_EQ(panel->body(), PracticePreviewPanel::Body::placeholder);

    // Both texts hold HTML tags so the panel can be checked to show them as plain text, not as
    // markup.
    const QString spoken = QStringLiteral("um so today we uh need to go over the <b>status</b>");
    const QString cleaned = QStringLiteral("So today we need to go over the <b>status</b>.");
    host.attached->recordingStarted();
    host.attached->partialTranscript(QStringLiteral("um so today"));
    // Before processing starts, a partial transcript is shown as it arrives.
    EXPECT_EQ(panel->bodyTexts(), QStringList{"um so today"});
    host.attached->processingStarted(spoken);
    EXPECT_EQ(panel->body(), PracticePreviewPanel::Body::working);
    // This partial arrives during processing, yet the comparison below still shows the text given
    // to processingStarted under You said.
    host.attached->partialTranscript(QStringLiteral("So today"));
    host.attached->deliver(cleaned, PracticeOutputKind::replaceOrDictation);
    ASSERT_EQ(panel->body(), PracticePreviewPanel::Body::comparison);
    EXPECT_EQ(panel->bodyTexts(), (QStringList{"You said", spoken, "Halvoro wrote", cleaned}));
    QCoreApplication::processEvents();
    const auto* said = textShowing(*panel, spoken);
    const auto* wrote = textShowing(*panel, cleaned);
    ASSERT_NE(said, nullptr);
    ASSERT_NE(wrote, nullptr);
    // The bottom of the spoken text must lie above the top of the written text, both measured in
    // the panel's coordinates.
    EXPECT_LT(topIn(said, panel) + said->height(), topIn(wrote, panel));
    EXPECT_EQ(said->textFormat(), Qt::PlainText);
    EXPECT_EQ(wrote->textFormat(), Qt::PlainText);

    // A result without a transcript before it is the plain result.
    host.attached->recordingStarted();
    host.attached->deliver(cleaned, PracticeOutputKind::replaceOrDictation);
    EXPECT_EQ(panel->body(), PracticePreviewPanel::Body::result);

    // The next showcase is a new step with a new model: it starts idle.
    host.calls.clear();
    // Primary moves on to the lists showcase; calls were cleared just before, so only the handover
    // is recorded.
    controller->model()->primary();
    auto* lists = qobject_cast<ShowcaseContent*>(stepOf(*controller));
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->showcase(), Showcase::lists);
    EXPECT_EQ(lists->panel()->body(), PracticePreviewPanel::Body::placeholder);
    // The old model is detached before the new one is attached.
    EXPECT_EQ(host.calls, (QStringList{"detach", "attach"}));
    EXPECT_EQ(host.attached, &lists->model());
}

// Under a translator that marks every string, the sample must stay as written while every other
// visible text outside the preview panel is marked.
TEST_F(WalkthroughPagesTest, ShowcaseSampleIsShownAsWrittenAndItsOwnTextsLocalized) {
    host.signedIn = true;
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    auto controller = open(OnboardingStep::showcase(Showcase::fillers));
    auto* step = qobject_cast<ShowcaseContent*>(stepOf(*controller));
    ASSERT_NE(step, nullptr);
    QStringList texts;
    for (const auto* text : step->findChildren<KitText*>()) {
        // Texts inside the preview panel are skipped, and so are hidden ones.
        if (text->isVisibleTo(step) && !step->panel()->isAncestorOf(text)) {
            texts << text->text();
        }
    }
    // The texts were copied while the translator was installed, so removing it now does not change
    // what was collected.
    QCoreApplication::removeTranslator(&translator);

    const QString sample = OnboardingSamples::current().showcaseFillers;
    EXPECT_EQ(step->sample(), sample);
    EXPECT_TRUE(texts.contains(sample));
    for (const char* text :
         {"Filler words, gone", "Press your shortcut and read this aloud:",
          "Read it with the “um”s and “嗯”s — Halvoro drops the filler automatically."}) {
        EXPECT_TRUE(texts.contains(MarkingTranslator::marked(QString::fromUtf8(text)))) << text;
    }
    for (const auto& text : texts) {
        if (text != sample) {
            // Marked strings begin with ‹, so any other text that lacks it was not translated.
            EXPECT_TRUE(text.startsWith(u'‹')) << text.toStdString();
        }
    }
    // The button's title is localized too, although it is not a KitText.
    EXPECT_EQ(step->changeShortcutButton()->title(),
              MarkingTranslator::marked(QStringLiteral("Change shortcut")));
}

// Entries follow the stored order and skip disabled bindings. Their third field is false only for
// the first entry. One summary page is reused across all cases and refreshed only by activation.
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
         {{"Dictate", QString::fromUtf8("Right Super"), false},
          {"Translate", QString::fromUtf8("Right Alt"), true},
          {"Ask", QString::fromUtf8("Right Shift"), true}}},
        {"the first disabled: the next one leads, without a divider",
         {binding("a", ActionKind::dictate, ModifierHotkey::rightCommand, false),
          binding("b", ActionKind::polish, ModifierHotkey::fnGlobe),
          binding("c", ActionKind::ask, ModifierHotkey::rightShift)},
         {{"Polish", QString::fromUtf8("Menu"), false},
          {"Ask", QString::fromUtf8("Right Shift"), true}}},
        {"two for one action, in stored order",
         {binding("a", ActionKind::translate, ModifierHotkey::leftOption),
          binding("b", ActionKind::ask, ModifierHotkey::rightShift, false),
          binding("c", ActionKind::translate, ModifierHotkey::rightControl)},
         {{"Translate", QString::fromUtf8("Left Alt"), false},
          {"Translate", QString::fromUtf8("Right Ctrl"), true}}},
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
        // The sizes are asserted first so that the indexed comparison below stays in range.
        ASSERT_EQ(entries.size(), c.entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i], c.entries[i]) << i << ": " << entries[i].title.toStdString();
        }
    }
    // The header and the note stay with an empty card.
    EXPECT_TRUE(textsOf(*summary).contains(QString::fromUtf8("Speak, don’t type")));
    // The footnote's text is checked separately, because Footnote keeps it in its own KitText.
    ASSERT_NE(summary->findChild<Footnote*>(), nullptr);
    EXPECT_EQ(summary->findChild<Footnote*>()->text()->text(),
              QString::fromUtf8("Change these anytime in Settings → Shortcuts."));
}

// Action names stay as written under the marking translator, while the header, the body and the
// footnote are marked.
TEST_F(WalkthroughPagesTest, SummaryActionNamesAreShownAsWrittenAndEverythingElseLocalized) {
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    AppPreferences::saveActionBindings(ActionBinding::defaults(), defaults);
    auto controller = open(OnboardingStep::summary());
    auto* summary = qobject_cast<SummaryContent*>(stepOf(*controller));
    ASSERT_NE(summary, nullptr);
    const auto entries = summary->entries();
    // The texts are captured before the translator is removed, so they still carry the marks.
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

// The description's emphasis marks become italic ranges and are removed from the shown text.
TEST_F(WalkthroughPagesTest, PolishExplainerShowsItsTextsWithHowAndWhatInItalics) {
    auto controller = open(OnboardingStep::polishExplainer());
    auto* page = qobject_cast<PolishExplainerContent*>(stepOf(*controller));
    ASSERT_NE(page, nullptr);
    const AttributedText& shown = page->description()->content();
    EXPECT_FALSE(shown.text.contains(u'*'));
    QStringList italic;
    // Every format range must be italic, and the text each one covers must read how and then what,
    // in that order.
    for (const auto& range : shown.formats) {
        EXPECT_TRUE(range.format.fontItalic());
        italic << shown.text.mid(range.start, range.length);
    }
    EXPECT_EQ(italic, (QStringList{"how", "what"}));
    EXPECT_TRUE(
        shown.text.endsWith(u"Polish improves how it reads while keeping exactly what "
                            u"you meant."));

    const QStringList texts = textsOf(*page);
    // Each of these headings and labels must appear word for word somewhere among the page's
    // texts.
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

TEST_F(WalkthroughPagesTest, PolishExplainerScrollsOnlyWhenItDoesNotFit) {
    // At the window's own size the page fits, so the scroll bar's maximum stays 0.
    auto controller = open(OnboardingStep::polishExplainer());
    auto* area = controller->window()->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);

    // A narrower, shorter area: the wrapped texts grow and the page scrolls to all of them.
    area->setFixedSize(360, 300);
    QCoreApplication::processEvents();
    QWidget* page = area->widget();
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    // The page must be at least as tall as heightForWidth asks for at its width, so no wrapped
    // text is cut off.
    EXPECT_GE(page->height(), page->heightForWidth(page->width()));
}

// Answers the description with a text that holds HTML beside its own emphasis.
class MarkupTranslator final : public QTranslator {
  public:
    // Reports itself as non-empty even though it loads no translation file.
    bool isEmpty() const override { return false; }
    // Only a source that starts with "An optional" gets a text mixing HTML tags, an ampersand and
    // both emphasis marks. Every other source comes back marked as MarkingTranslator would mark
    // it.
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
    // The asterisks and underscores disappear, while <b>, <i> and & stay as literal characters.
    EXPECT_EQ(shown.text, QStringLiteral("Mach <b>es</b> <i>besser</i>: wie & was"));
    ASSERT_EQ(shown.formats.size(), 2);
    EXPECT_EQ(shown.text.mid(shown.formats[0].start, shown.formats[0].length), u"wie");
    EXPECT_EQ(shown.text.mid(shown.formats[1].start, shown.formats[1].length), u"was");
    // The accessible name is the shown text, without the emphasis marks.
    EXPECT_EQ(page->description()->accessibleName(), shown.text);

    // Every text on the page, including the description, comes from the translator, so all of them
    // must be non-empty and marked.
    EXPECT_FALSE(texts.isEmpty());
    for (const auto& text : texts) {
        EXPECT_TRUE(text.startsWith(u'‹')) << text.toStdString();
    }
    EXPECT_EQ(page->openWritingStyleButton()->title(),
              MarkingTranslator::marked(QStringLiteral("Open Writing & Style")));
}

// A single * or _ pair gives italic and ** gives bold. HTML and unpaired marks stay as typed, and
// a text holding a NUL character is shown unchanged, with no formats.
TEST(InlineMarkdownTextTest, ShowsInlineMarkupStyledAndEverythingElseAsTyped) {
    struct Case {
        const char* name;
        QString markdown;
        QString shown;
        QStringList italic;
        QStringList bold;
    };
    const Case cases[] = {
        {"emphasis", "improves *how* and _what_", "improves how and what", {"how", "what"}, {}},
        {"strong", "a **real** lever", "a real lever", {}, {"real"}},
        {"HTML is text", "<i>how</i> &amp; <b>what</b>", "<i>how</i> &amp; <b>what</b>", {}, {}},
        {"unpaired marks", "2 * 3 = 6 and a_b", "2 * 3 = 6 and a_b", {}, {}},
        {"rejected: shown raw",
         QStringLiteral("*how*") + QChar(0) + QStringLiteral("*what*"),
         QStringLiteral("*how*") + QChar(0) + QStringLiteral("*what*"),
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The colour callback returns black; only the shown text and its format ranges are
        // checked.
        InlineMarkdownText text(c.markdown, QFont(), [] { return QColor(Qt::black); });
        EXPECT_EQ(text.content().text, c.shown);
        QStringList italic;
        QStringList bold;
        for (const auto& range : text.content().formats) {
            // Ranges index into the shown text, so each part is cut from c.shown, not from the
            // markdown.
            const QString part = c.shown.mid(range.start, range.length);
            if (range.format.fontItalic()) {
                italic << part;
            }
            if (range.format.fontWeight() == QFont::Bold) {
                bold << part;
            }
        }
        EXPECT_EQ(italic, c.italic);
        EXPECT_EQ(bold, c.bold);
        // Every case must grow taller at 30 pixels wide than at 2000, the raw ones included.
        EXPECT_GT(text.heightForWidth(30), text.heightForWidth(2000));  // it wraps
    }
}

}  // namespace
