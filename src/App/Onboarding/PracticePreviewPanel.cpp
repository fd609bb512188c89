/*
 * Shows one state of a practice session at a time in a card. The card has a header with "Preview"
 * and a status word, then one of seven body widgets. follow connects a PracticeModel so that every
 * stage change, every partial change and, when comparing, every spokenBefore change re-runs
 * showStage. showStage sets the status word and colour, fills the body for the stage and switches
 * to it through showBody. bodies_ is indexed by the Body enum, so both must list the bodies in the
 * same order. changed is emitted after every showStage and again when a rendered answer is shown.
 */
#include "App/Onboarding/PracticePreviewPanel.h"

#include <QHBoxLayout>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtMath>

#include "AnswerPanel/MarkdownText.h"
#include "App/Onboarding/LiveTranscriptText.h"
#include "App/Onboarding/PracticeModel.h"
#include "App/Onboarding/StepText.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/Spinner.h"
#include "Support/HalvoroControls/SymbolGlyph.h"
#include "Support/HalvoroTheme/CardDivider.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

// An answer takes the height its text needs at the panel's width; the step scrolls.
class AnswerText final : public MarkdownText {
  public:
    // No scroll bar and height-for-width: the view grows to fit its answer, and the step around
    // the panel scrolls instead.
    AnswerText() {
        setBodySize(15);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // The document's text width is set only when it differs from the asked width, which avoids a
    // relayout on repeated asks; the height is rounded up, so 143.2 at width 268 gives 144.
    int heightForWidth(int width) const override {
        QTextDocument* doc = document();
        if (doc->textWidth() != width) {
            doc->setTextWidth(width);
        }
        return qCeil(doc->size().height());
    }
    QSize sizeHint() const override {
        // Before the first layout width() is 0, so the hint is measured at the panel's constant
        // width less 32, that is 300 − 32 = 268.
        const int w = width() > 0 ? width() : PracticePreviewPanel::width - 32;
        return {w, heightForWidth(w)};
    }
    // A zero minimum lets the layout narrow the view rather than being held wide by long content.
    QSize minimumSizeHint() const override { return {0, 0}; }
};

KitText* selectable(KitText* text) {
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return text;
}

QFont italic(QFont font) {
    font.setItalic(true);
    return font;
}

// Horizontal stacks centre their children vertically and end with a stretch so they pack to the
// left; vertical stacks add no stretch.
QWidget* stack(int spacing, std::initializer_list<QWidget*> children, bool horizontal = false) {
    auto* widget = new QWidget;
    QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(widget))
                                    : static_cast<QBoxLayout*>(new QVBoxLayout(widget));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* child : children) {
        layout->addWidget(child, 0, horizontal ? Qt::AlignVCenter : Qt::Alignment());
    }
    if (horizontal) {
        layout->addStretch(1);
    }
    return widget;
}

}  // namespace

PracticePreviewPanel::PracticePreviewPanel(QWidget* parent) : CardSurface(16, parent) {
    // The card stays at least 220 tall, so switching between short bodies does not shrink it below
    // that.
    setMinimumHeight(220);
    auto* content = contentLayout();
    content->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(new SymbolGlyph(QStringLiteral("text.cursor"), 12, HalvoroTheme::inkFaint));
    header->addWidget(StepText::make(tr("Preview"), 12.5, QFont::DemiBold, HalvoroTheme::inkFaint));
    header->addStretch(1);
    // status_ starts empty; statusColor reports an invalid colour whenever the text is empty,
    // whatever colour was set last.
    status_ = StepText::make(QString(), 11.5, QFont::DemiBold, HalvoroTheme::inkFaint);
    header->addWidget(status_);
    content->addLayout(header);
    content->addWidget(new CardDivider);

    placeholder_ = StepText::make(tr("Your result will appear here."), 14, QFont::Normal,
                                  HalvoroTheme::placeholder, true);

    listening_ = new LiveTranscriptText(italic(KitFonts::system(15)), HalvoroTheme::placeholder);

    spinner_ = new Spinner(Spinner::Size::small, HalvoroTheme::inkMuted);
    working_ = stack(8,
                     {spinner_, StepText::make(tr("Cleaning that up\u2026"), 14, QFont::Normal,
                                               HalvoroTheme::inkMuted, true)},
                     true);

    auto* saidLabel =
        new KitText(tr("You said"), KitFonts::tracked(KitFonts::system(11, QFont::DemiBold), 0.4),
                    HalvoroTheme::inkFaint);
    before_ = selectable(new KitText(QString(), italic(KitFonts::system(15)),
                                     HalvoroTheme::inkFaint, KitText::Mode::wrapping));
    auto* wroteRow = stack(6,
                           {new SymbolGlyph(QStringLiteral("arrow.down"), 11, HalvoroTheme::violet),
                            new KitText(tr("Halvoro wrote"),
                                        KitFonts::tracked(KitFonts::system(11.5, QFont::Bold), 0.4),
                                        HalvoroTheme::violet)},
                           true);
    after_ = selectable(StepText::make(QString(), 15, QFont::Medium, HalvoroTheme::ink, true));
    // The comparison stacks the "You said" label over the spoken text, then the arrow row, then
    // the rewritten text.
    comparison_ = stack(10, {stack(3, {saidLabel, before_}), wroteRow, stack(3, {after_})});

    result_ = selectable(StepText::make(QString(), 15, QFont::Normal, HalvoroTheme::ink, true));

    answerText_ = new AnswerText;
    // The answer is rendered off the main thread: its height and text come when it is shown.
    connect(answerText_, &MarkdownText::contentShown, this, [this] {
        // updateGeometry makes the layout ask heightForWidth again now that the rendered content
        // is in place.
        answerText_->updateGeometry();
        emit changed();
    });
    answer_ = stack(
        6, {StepText::make(tr("Answer"), 11.5, QFont::Bold, HalvoroTheme::violet), answerText_});

    error_ = StepText::make(QString(), 14, QFont::Normal, HalvoroTheme::dangerText, true);

    // This order must match the Body enum, because showBody looks up the widget by the enum's
    // integer value.
    bodies_ = {placeholder_, listening_, working_, comparison_, result_, answer_, error_};
    for (QWidget* body : bodies_) {
        // Only the placeholder starts visible, matching body_'s initial value.
        body->setVisible(body == placeholder_);
        content->addWidget(body);
    }
    content->addStretch(1);
}

void PracticePreviewPanel::follow(const PracticeModel* model, bool beforeAfter) {
    if (model_) {
        // Removes every connection from the previous model to this panel, so following again never
        // doubles the updates.
        disconnect(model_, nullptr, this, nullptr);
    }
    model_ = model;
    beforeAfter_ = beforeAfter;
    // A null model only detaches; the body keeps what it showed last.
    if (!model) {
        return;
    }
    connect(model, &PracticeModel::stageChanged, this, &PracticePreviewPanel::showModel);
    connect(model, &PracticeModel::partialChanged, this, &PracticePreviewPanel::showModel);
    // spokenBeforeChanged matters only for the comparison body, so it is connected only when
    // comparing.
    if (beforeAfter) {
        connect(model, &PracticeModel::spokenBeforeChanged, this, &PracticePreviewPanel::showModel);
    }
    // Shows the model's current state at once instead of waiting for its next change.
    showModel();
}

void PracticePreviewPanel::showModel() {
    // model_ is a QPointer, so it reads null once the model is destroyed and updates then stop.
    if (model_) {
        showStage(model_->stage(), model_->partial(), beforeAfter_, model_->spokenBefore());
    }
}

void PracticePreviewPanel::showStage(const PracticeStage& stage, const QString& partial,
                                     bool beforeAfter, const QString& before) {
    using Kind = PracticeStage::Kind;
    switch (stage.kind) {
        case Kind::idle:
            // Idle clears the status text but not its colour; statusColor hides the stale colour
            // by checking the text.
            status_->setText(QString());
            showBody(Body::placeholder);
            break;
        case Kind::recording:
            status_->setText(tr("Listening\u2026"));
            status_->setColor(HalvoroTheme::violet);
            // Until the first partial transcript arrives the body shows "Listening…" in
            // placeholder colour; later partials replace it in muted ink.
            if (partial.isEmpty()) {
                listening_->setText(tr("Listening\u2026"));
                listening_->setColor(HalvoroTheme::placeholder);
            } else {
                listening_->setText(partial);
                listening_->setColor(HalvoroTheme::inkMuted);
            }
            showBody(Body::listening);
            break;
        case Kind::processing:
            // The streamed text changes nothing here.
            status_->setText(tr("Working\u2026"));
            status_->setColor(HalvoroTheme::inkMuted);
            showBody(Body::working);
            break;
        case Kind::result:
        case Kind::answer:
            status_->setText(tr("Done"));
            status_->setColor(HalvoroTheme::positive);
            // An answer always goes to the Markdown view. A result shows as said/wrote only when
            // comparing and the spoken text is not empty: with beforeAfter true and before "um
            // send it tomorrow" it gives the comparison, with before empty the plain result.
            if (stage.kind == Kind::answer) {
                answerText_->setContent(stage.text, 1.0, HalvoroTheme::ink(),
                                        HalvoroTheme::violet());
                answerText_->updateGeometry();
                showBody(Body::answer);
            } else if (beforeAfter && !before.isEmpty()) {
                before_->setText(before);
                after_->setText(stage.text);
                showBody(Body::comparison);
            } else {
                result_->setText(stage.text);
                showBody(Body::result);
            }
            break;
        case Kind::error:
            status_->setText(tr("Error"));
            status_->setColor(HalvoroTheme::dangerText);
            error_->setText(stage.text);
            showBody(Body::error);
            break;
    }
    // Emitted even when the body stays the same, for example on each new partial while recording.
    emit changed();
}

void PracticePreviewPanel::showBody(Body body) {
    // Asking for the body already shown changes nothing, so repeated stages of one kind leave
    // visibility untouched.
    if (body == body_) {
        return;
    }
    body_ = body;
    QWidget* shown = bodies_.at(static_cast<int>(body));
    for (QWidget* widget : bodies_) {
        widget->setVisible(widget == shown);
    }
}

QString PracticePreviewPanel::statusWord() const {
    return status_->text();
}

QColor PracticePreviewPanel::statusColor() const {
    return status_->text().isEmpty() ? QColor() : status_->color();
}

QStringList PracticePreviewPanel::bodyTexts() const {
    switch (body_) {
        case Body::placeholder:
            return {placeholder_->text()};
        case Body::listening:
            return {listening_->text()};
        case Body::working:
            // The working body's text is the same translated string its label was built with, not
            // read back from the widget.
            return {tr("Cleaning that up\u2026")};
        case Body::comparison:
            return {tr("You said"), before_->text(), tr("Halvoro wrote"), after_->text()};
        case Body::result:
            return {result_->text()};
        case Body::answer:
            // The answer is returned as the view's plain text, without its Markdown styling.
            return {tr("Answer"), answerText_->toPlainText()};
        case Body::error:
            return {error_->text()};
    }
    return {};
}

}  // namespace halvoro
