/*
 * Builds the live "Ask" step on a selected draft, which either rewrites the draft or asks about a
 * term in it. The draft is a frameless editor on a card that draws the kit's focus ring itself.
 * The constructor fills a column with the title, the description, an optional language choice, the
 * draft and three alternative cards, then hands the column and the model to
 * PracticeStepParts::layOut. refresh runs at construction, on each bindingsChanged and on each
 * language choice, and keeps exactly one card visible. attach and detach pass straight through to
 * the PracticeAttachment over the step's model.
 */
#include "App/Onboarding/SelectionDemoContent.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "App/Onboarding/OnboardingSamples.h"
#include "App/Onboarding/PracticeStepParts.h"
#include "App/Onboarding/StepText.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroControls/Footnote.h"
#include "Support/HalvoroControls/HalvoroSegmented.h"
#include "Support/HalvoroTheme/CardSurface.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/Keycap.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/PracticeHost.h"

namespace halvoro {

namespace {

// The draft: plain text in one font and colour on the card, no frame of its own. Return
// inserts a line break, as in any editor.
class DraftEditor final : public QPlainTextEdit {
  public:
    explicit DraftEditor(const QString& text) : QPlainTextEdit(text) {
        setFont(KitFonts::system(14));
        setFrameShape(QFrame::NoFrame);
        // Tab moves the focus on instead of typing a tab, so keyboard users can leave the draft.
        setTabChangesFocus(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFixedHeight(64);
        // All backgrounds are off and the document margin is zero, so the card's surface shows
        // through and the text starts at the card's content edge.
        setBackgroundVisible(false);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        document()->setDocumentMargin(0);
        // The viewport passes its focus on to the editor, and so would tell screen readers
        // it has the focus too: an unnamed pane inside the named editor would be what they
        // read. Clicks still focus the editor, the nearest of the viewport's ancestors that
        // takes them.
        viewport()->setFocusProxy(nullptr);
        applyInk();
    }

  protected:
    // On palette and style changes the colours are put back to ink on a transparent base, reading
    // HalvoroTheme::ink afresh each time.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
            applyInk();
        }
        QPlainTextEdit::changeEvent(event);
    }

  private:
    void applyInk() {
        const QColor ink = HalvoroTheme::ink();
        // Only sets the palette when it differs. setPalette raises a PaletteChange of its own,
        // which comes back through changeEvent, and this check is what ends that round trip.
        if (palette().color(QPalette::Text) != ink ||
            palette().color(QPalette::Base) != QColor(Qt::transparent)) {
            QPalette colours = palette();
            colours.setColor(QPalette::Text, ink);
            colours.setColor(QPalette::Base, Qt::transparent);
            setPalette(colours);
        }
    }
};

// The draft's card, wearing the kit's focus ring while the draft has the focus, as the
// panes' fields do: the editor has no frame of its own to show it.
class DraftCard final : public CardSurface {
  public:
    // The card's content layout takes the draft in. The card also filters the draft's events so it
    // can see its focus changes.
    explicit DraftCard(QWidget* draft) : CardSurface(10), draft_(draft) {
        contentLayout()->addWidget(draft);
        draft->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Focus in and out only trigger a repaint, so the ring appears or disappears. The event is
        // still handed to the base filter.
        if (watched == draft_ &&
            (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            update();
        }
        return CardSurface::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent* event) override {
        CardSurface::paintEvent(event);
        // The ring is painted after the card's own surface, so it sits on top. It follows the full
        // rectangle and the card's corner radius.
        if (draft_->hasFocus()) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            FocusRing::paint(painter, QRectF(rect()), cornerRadius);
        }
    }

  private:
    QWidget* draft_;
};

}  // namespace

// askLang_ starts on the primary language whenever the samples have one, else on English. This
// holds for the rewrite step too, where command() ignores it.
SelectionDemoContent::SelectionDemoContent(SelectionDemoKind kind, WalkthroughModel& walkthrough,
                                           QWidget* parent)
    : StepContent(parent),
      kind_(kind),
      walkthrough_(walkthrough),
      model_(ActionKind::ask, walkthrough.host(), true),
      askLang_(OnboardingSamples::current().hasPrimaryLanguage ? SampleLanguage::primary
                                                               : SampleLanguage::english) {
    const OnboardingSamples samples = OnboardingSamples::current();
    const bool explain = kind == SelectionDemoKind::explain;

    auto* column = new QVBoxLayout;
    column->setSpacing(14);
    title_ =
        StepText::title(explain ? tr("Ask about what you select") : tr("Rewrite what you select"));
    keycap_ = new Keycap(QString());
    column->addWidget(PracticeStepParts::titleRow(title_, keycap_));
    column->addWidget(StepText::make(
        explain ? tr("Hit a word you don't know? Select it, press your Ask shortcut, and ask "
                     "about it \u2014 Halvoro explains it without touching your text. Try the "
                     "highlighted term:")
                : tr("Select text anywhere, press your Ask shortcut, and say how to change it "
                     "\u2014 Halvoro replaces it with the rewrite. Try it on this draft:"),
        14, QFont::Normal, HalvoroTheme::inkMuted, true));

    // The language choice exists only on the explain step with a primary language; otherwise
    // askIn_ stays null. chooseAskLanguage dereferences askIn_, but it is reached only through the
    // connection made here.
    if (explain && samples.hasPrimaryLanguage) {
        // "English" names the command's language in every interface language.
        askIn_ = new HalvoroSegmented(
            {{static_cast<int>(SampleLanguage::english), QStringLiteral("English")},
             {static_cast<int>(SampleLanguage::primary), samples.primaryLanguageLabel}},
            HalvoroSegmented::SizeClass::small);
        askIn_->setSelection(static_cast<int>(askLang_));
        auto* label = StepText::make(tr("Ask in"), 13, QFont::DemiBold, HalvoroTheme::rowLabel);
        // The control takes its accessible name from the visible "Ask in" label.
        askIn_->setAccessibleName(label->text());
        connect(askIn_, &HalvoroSegmented::activated, this, [this](const QVariant& value) {
            chooseAskLanguage(static_cast<SampleLanguage>(value.toInt()));
        });
        column->addWidget(PracticeStepParts::row(8, {label, askIn_}));
    }

    draft_ = new DraftEditor(explain ? samples.explainDraft : samples.rewriteDraft);
    draft_->setAccessibleName(explain ? tr("Ask about what you select")
                                      : tr("Rewrite what you select"));
    column->addWidget(new DraftCard(draft_));

    // Of the three cards built here (missing shortcut, instructions, sign-in), refresh shows only
    // one at a time.
    shortcutMissing_ = PracticeStepParts::shortcutMissingCard(
        tr("This needs your Ask shortcut. Set one up to try it here."), tr("Set up a shortcut"),
        walkthrough);
    column->addWidget(shortcutMissing_);

    instruction_ =
        StepText::make(explain ? tr("Select \u201c%1\u201d above, press your shortcut, and ask:")
                                     .arg(samples.explainTerm)
                               : tr("Select the draft above, press your shortcut, and say:"),
                       13, QFont::DemiBold, HalvoroTheme::rowLabel, true);
    // command_ starts empty; refresh sets its text only in the instructions case.
    command_ = PracticeStepParts::promptText();
    instructions_ =
        PracticeStepParts::promptCard(QStringLiteral("text.cursor"), instruction_, command_);
    column->addWidget(instructions_);

    signIn_ = new Footnote(QStringLiteral("person.crop.circle"),
                           tr("Sign in from the main window to try this live."));
    column->addWidget(signIn_);
    column->addStretch(1);
    // layOut runs once the column is complete, so the preview ends the focus chain after every
    // control in the column.
    panel_ = PracticeStepParts::layOut(this, column, model_);

    // Connected before the first refresh, so a change to the bindings after construction is not
    // missed.
    connect(&walkthrough, &WalkthroughModel::bindingsChanged, this, &SelectionDemoContent::refresh);
    refresh();
}

void SelectionDemoContent::attach() {
    attachment_.attach();
}

void SelectionDemoContent::detach() {
    attachment_.detach();
}

QString SelectionDemoContent::title() const {
    return title_->text();
}

QString SelectionDemoContent::keycapText() const {
    // isVisibleTo(this) checks only whether showKey hid the keycap, not whether the step itself is
    // on screen.
    return keycap_->isVisibleTo(this) ? keycap_->text() : QString();
}

QString SelectionDemoContent::instruction() const {
    return instruction_->text();
}

QString SelectionDemoContent::command() const {
    const OnboardingSamples samples = OnboardingSamples::current();
    if (kind_ == SelectionDemoKind::rewrite) {
        return samples.rewriteCommand;
    }
    return askLang_ == SampleLanguage::primary ? samples.explainCommandPrimary
                                               : samples.explainCommandEnglish;
}

// Moves the segmented selection along with the stored language, then refreshes so the shown
// command follows.
void SelectionDemoContent::chooseAskLanguage(SampleLanguage language) {
    askLang_ = language;
    askIn_->setSelection(static_cast<int>(language));
    refresh();
}

void SelectionDemoContent::refresh() {
    // Precedence: no enabled Ask key wins over everything, so a signed-in user without a key sees
    // the missing-shortcut card. A null host counts as signed out. The command text is refreshed
    // only while the instructions show.
    const auto key = PracticeStepParts::showKey(*keycap_, ActionKind::ask, walkthrough_);

    const PracticeHost* host = model_.host();
    if (!key) {
        card_ = ActionCard::shortcutMissing;
    } else if (host && host->isSignedIn()) {
        card_ = ActionCard::instructions;
        command_->setText(command());
    } else {
        card_ = ActionCard::signIn;
    }
    shortcutMissing_->setVisible(card_ == ActionCard::shortcutMissing);
    instructions_->setVisible(card_ == ActionCard::instructions);
    signIn_->setVisible(card_ == ActionCard::signIn);
}

}  // namespace halvoro
