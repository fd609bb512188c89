/*
 * Builds the answer panel's widget: a centred logo header above two pages. One page holds a
 * streaming or complete answer with its question and action buttons, the other an error message
 * with a close button. Buttons only emit the view's request signals. The model's signals call
 * refresh, which reads the state, question, appearance and scale and restyles each child, sizing
 * fonts and symbols by the scale. The view paints its own rounded card, clips its window to that
 * shape, and moves or resizes on a drag, through the window system when it can and by setting its
 * own geometry otherwise.
 */
#include "AnswerPanel/AnswerPanelView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWindow>

#include "AnswerPanel/AnswerPanelModel.h"
#include "AnswerPanel/AnswerPanelPalette.h"
#include "AnswerPanel/ElidedLabel.h"
#include "AnswerPanel/MarkdownText.h"
#include "AnswerPanel/PanelButton.h"
#include "AnswerPanel/SymbolView.h"
#include "Indicator/ActivitySpinner.h"
#include "Platform/FloatingWindow.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

// kInset is the padding inside the card on each side. kCorner is the radius both painted and used
// for the window's clip, so the two shapes match.
constexpr int kInset = 18;
constexpr qreal kCorner = 16;
const QColor kSystemYellow = QColor(0xFF, 0xCC, 0x00);
constexpr char kLogo[] = ":/halvoro/images/HalvoroMenuBar.svg";

// Scales the existing alpha rather than replacing it, so a colour at 0.92 alpha faded by 0.7 ends
// at about 0.64.
QColor faded(QColor color, float opacity) {
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

// Both the Active and Inactive groups are set, so the colour holds whether or not the window is
// active. WindowText covers labels and Text covers text widgets.
void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
    }
    widget->setPalette(palette);
}

// With plain format, text such as an error message is shown as written and never read as rich
// text.
QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The 1-point line between the question and the answer.
class Divider : public QWidget {
  public:
    // The divider's height is fixed at one pixel. refresh sets color to the palette's hairline.
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }
    QColor color;

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color); }
};

}  // namespace

AnswerPanelView::AnswerPanelView(AnswerPanelModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    // The card is painted in paintEvent, so the widget's own background stays transparent. Mouse
    // tracking lets mouseMoveEvent change the cursor over the edges with no button held.
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setAccessibleName(tr("Answer"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(kInset, kInset, kInset, kInset);
    root->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(7);
    // Stretch on both sides of the header centres the logo and the brand.
    logo_ = new SymbolView(QString::fromLatin1(kLogo), this);
    brand_ = plainLabel(QStringLiteral("halvoro"), this);
    header->addStretch();
    header->addWidget(logo_);
    header->addWidget(brand_);
    header->addStretch();
    root->addLayout(header);

    // answerPage_ and errorPage_ share the root layout's stretch. refresh shows at most one of
    // them, and neither while hidden.
    answerPage_ = new QWidget(this);
    auto* page = new QVBoxLayout(answerPage_);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(12);

    auto* questionRow = new QHBoxLayout;
    questionRow->setSpacing(8);
    questionRow->setAlignment(Qt::AlignTop);
    mic_ = new SymbolView(QStringLiteral("mic.fill"), answerPage_);
    question_ = new ElidedLabel(2, answerPage_);
    question_->setAccessibleName(tr("Question"));
    copyQuestionIcon_ = new PanelButton(PanelButton::Style::icon, tr("Copy question"), answerPage_);
    copyQuestionIcon_->setSymbol(QStringLiteral("doc.on.doc"), 12);
    auto* micBox = new QVBoxLayout;
    // The one-pixel top margin and the stretch below keep the mic near the question's first line
    // however tall that row grows.
    micBox->setContentsMargins(0, 1, 0, 0);
    micBox->addWidget(mic_);
    micBox->addStretch();
    questionRow->addLayout(micBox);
    questionRow->addWidget(question_, 1, Qt::AlignTop);
    questionRow->addWidget(copyQuestionIcon_, 0, Qt::AlignTop);
    page->addLayout(questionRow);

    divider_ = new Divider(answerPage_);
    page->addWidget(divider_);

    auto* answerRow = new QHBoxLayout;
    answerRow->setSpacing(8);
    stars_ = new SymbolView(QStringLiteral("sparkles"), answerPage_);
    answerTitle_ = plainLabel(tr("Answer"), answerPage_);
    spinner_ = new ActivitySpinner(12, answerPage_);
    spinner_->setFixedSize(16, 16);
    copyAnswerIcon_ = new PanelButton(PanelButton::Style::icon, tr("Copy answer"), answerPage_);
    copyAnswerIcon_->setSymbol(QStringLiteral("doc.on.doc"), 12);
    answerRow->addWidget(stars_);
    answerRow->addWidget(answerTitle_);
    answerRow->addWidget(spinner_);
    answerRow->addStretch();
    answerRow->addWidget(copyAnswerIcon_);
    page->addLayout(answerRow);

    // While streaming, only this label shows, never the growing text. The markdown view is filled
    // once the answer is complete.
    auto* thinking = plainLabel(tr("Thinking…"), answerPage_);
    thinking->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    thinking_ = thinking;
    markdown_ = new MarkdownText(answerPage_);
    markdown_->setAccessibleName(tr("Answer"));
    cutNote_ = plainLabel(tr("The answer was too long: only its beginning is shown."), answerPage_);
    cutNote_->setWordWrap(true);
    // Both take the page's stretch, but refresh shows only one at a time, so the visible one fills
    // the space above the buttons.
    page->addWidget(thinking_, 1);
    page->addWidget(markdown_, 1);
    page->addWidget(cutNote_);

    auto* actions = new QHBoxLayout;
    copy_ = new PanelButton(PanelButton::Style::plain, tr("Copy"), answerPage_);
    insert_ = new PanelButton(PanelButton::Style::prominent, tr("Insert"), answerPage_);
    close_ = new PanelButton(PanelButton::Style::plain, tr("Close"), answerPage_);
    actions->addStretch();
    actions->addWidget(copy_);
    actions->addWidget(insert_);
    actions->addWidget(close_);
    page->addLayout(actions);
    root->addWidget(answerPage_, 1);

    errorPage_ = new QWidget(this);
    auto* errorLayout = new QVBoxLayout(errorPage_);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    errorLayout->setSpacing(12);
    auto* errorRow = new QHBoxLayout;
    errorRow->setSpacing(8);
    warning_ = new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), errorPage_);
    warning_->setSymbolSize(15);
    warning_->setTint(kSystemYellow);
    auto* message = plainLabel(QString(), errorPage_);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message->setFocusPolicy(Qt::NoFocus);
    errorMessage_ = message;
    errorRow->addWidget(warning_, 0, Qt::AlignVCenter);
    errorRow->addWidget(message, 1);
    errorLayout->addLayout(errorRow);
    errorLayout->addStretch(1);
    auto* errorActions = new QHBoxLayout;
    errorClose_ = new PanelButton(PanelButton::Style::plain, tr("Close"), errorPage_);
    errorActions->addStretch();
    errorActions->addWidget(errorClose_);
    errorLayout->addLayout(errorActions);
    root->addWidget(errorPage_, 1);

    // Both copy-answer buttons emit the same request, and both close buttons emit closeRequested.
    connect(copy_, &QAbstractButton::clicked, this, &AnswerPanelView::copyRequested);
    connect(copyAnswerIcon_, &QAbstractButton::clicked, this, &AnswerPanelView::copyRequested);
    connect(copyQuestionIcon_, &QAbstractButton::clicked, this,
            &AnswerPanelView::copyQuestionRequested);
    connect(insert_, &QAbstractButton::clicked, this, &AnswerPanelView::insertRequested);
    connect(close_, &QAbstractButton::clicked, this, &AnswerPanelView::closeRequested);
    connect(errorClose_, &QAbstractButton::clicked, this, &AnswerPanelView::closeRequested);

    // A streamed token republishes the state, but the view shows "Thinking…" all along:
    // only a change of case redraws, so a long stream costs nothing here per token.
    connect(&model_, &AnswerPanelModel::stateChanged, this, [this] {
        const AnswerPanelState& state = model_.state();
        if (state.kind() == AnswerPanelState::Case::streaming &&
            shownKind_ == AnswerPanelState::Case::streaming) {
            return;
        }
        refresh();
    });
    // The scroll range changes as text is laid out or the area resizes, so the handle's visibility
    // is recomputed then, not only in refresh.
    connect(markdown_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &AnswerPanelView::styleScrollIndicator);
    // A change of question, appearance or scale always refreshes in full, even during a stream.
    for (auto signal : {&AnswerPanelModel::questionChanged, &AnswerPanelModel::resolvedChanged,
                        &AnswerPanelModel::scaleChanged}) {
        connect(&model_, signal, this, &AnswerPanelView::refresh);
    }
    // Styles the view once from the model as it stands, before any signal arrives.
    refresh();
}

// Restyles everything from the model on each change of case and of the other fields, but not on
// each streamed token. shownKind_ is recorded first so the stateChanged handler can tell a repeat
// of streaming from a new case.
void AnswerPanelView::refresh() {
    const AnswerPanelPalette& palette = AnswerPanelPalette::forAppearance(model_.resolved());
    const double s = model_.scale();
    const AnswerPanelState& state = model_.state();
    const bool streaming = state.kind() == AnswerPanelState::Case::streaming;
    const bool displaying = state.kind() == AnswerPanelState::Case::displaying;
    const bool error = state.kind() == AnswerPanelState::Case::error;
    shownKind_ = state.kind();

    answerPage_->setVisible(streaming || displaying);
    errorPage_->setVisible(error);
    if (!displaying && !markdown_->raw().isEmpty()) {
        markdown_->clearContent();  // the next answer begins without the last one's memory
    }

    // Each size is a base size times the scale. At 1.5, the 15-point logo and brand become 22.5
    // and the 13-point texts become 19.5.
    logo_->setSymbolSize(15 * s);
    logo_->setTint(palette.primaryText);
    brand_->setFont(KitFonts::system(15 * s, QFont::Bold));
    setTextColor(brand_, palette.primaryText);

    // An error needs only the header, message and close button. The hidden answer page keeps its
    // last styling until the next answer.
    if (error) {
        auto* message = static_cast<QLabel*>(errorMessage_);
        message->setText(state.payload());
        message->setFont(KitFonts::system(13 * s, QFont::Medium));
        setTextColor(message, palette.primaryText);
        errorClose_->setTint(faded(palette.primaryText, 0.7f));
        update();
        return;
    }

    mic_->setSymbolSize(12 * s);
    mic_->setTint(palette.secondaryText);
    question_->setFont(KitFonts::system(13 * s));
    setTextColor(question_, palette.secondaryText);
    question_->setFullText(model_.question());
    // Without a question, the copy icon is disabled and faded to 40% of its colour's opacity, like
    // the answer's icon before the answer is complete.
    const bool hasQuestion = !model_.question().isEmpty();
    copyQuestionIcon_->setEnabled(hasQuestion);
    copyQuestionIcon_->setSymbol(QStringLiteral("doc.on.doc"), 12 * s);
    copyQuestionIcon_->setTint(hasQuestion ? palette.secondaryText
                                           : faded(palette.secondaryText, 0.4f));
    static_cast<Divider*>(divider_)->color = palette.hairline;

    stars_->setSymbolSize(13 * s);
    stars_->setTint(palette.accent);
    answerTitle_->setFont(KitFonts::system(13 * s, QFont::DemiBold));
    setTextColor(answerTitle_, palette.primaryText);
    // The spinner shows only while tokens arrive. The answer's copy icon is enabled only once the
    // answer is complete.
    spinner_->setVisible(streaming);
    spinner_->setTint(palette.secondaryText);
    copyAnswerIcon_->setEnabled(displaying);
    copyAnswerIcon_->setSymbol(QStringLiteral("doc.on.doc"), 12 * s);
    copyAnswerIcon_->setTint(displaying ? palette.secondaryText
                                        : faded(palette.secondaryText, 0.4f));

    thinking_->setVisible(streaming);
    thinking_->setFont(KitFonts::system(13 * s));
    setTextColor(thinking_, palette.secondaryText);
    markdown_->setVisible(displaying);
    // The note about a cut answer appears only with a complete answer whose state says it was cut.
    cutNote_->setVisible(displaying && state.isCut());
    cutNote_->setFont(KitFonts::system(13 * s));  // as "Thinking…", a font loaded already
    setTextColor(cutNote_, palette.secondaryText);
    if (displaying) {
        // The whole payload is set again on every refresh in the displaying case, scale and
        // appearance changes included. The selection uses the accent at 35% opacity in both window
        // groups.
        markdown_->setContent(state.payload(), s, palette.bodyText, palette.accent);
        QPalette selection = markdown_->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            selection.setColor(group, QPalette::Highlight, faded(palette.accent, 0.35f));
            selection.setColor(group, QPalette::HighlightedText, palette.bodyText);
        }
        markdown_->setPalette(selection);
        // The handle's colour follows the palette, so it is restyled here as well as on range
        // changes.
        styleScrollIndicator();
    }

    // Copy and Insert act only on a complete answer. Disabled, Copy fades to 0.3 of the text
    // colour instead of 0.7 and Insert to 0.4 of the accent.
    copy_->setEnabled(displaying);
    copy_->setTint(faded(palette.primaryText, displaying ? 0.7f : 0.3f));
    insert_->setEnabled(displaying);
    insert_->setTint(displaying ? palette.accent : faded(palette.accent, 0.4f));
    close_->setTint(faded(palette.primaryText, 0.7f));
    update();
}

void AnswerPanelView::styleScrollIndicator() {
    QScrollBar* bar = markdown_->verticalScrollBar();
    // As an overlay indicator, the handle shows only while there is more than the area holds.
    // Its lane stays, so the text does not wrap anew when an answer grows past the area.
    const bool scrolls = bar->maximum() > bar->minimum();
    // With nothing to scroll, the handle is transparent, so its lane keeps its width but shows
    // nothing.
    const QColor handle =
        scrolls ? faded(AnswerPanelPalette::forAppearance(model_.resolved()).secondaryText, 0.5f)
                : QColor(Qt::transparent);
    // A thin handle in the text's muted colour instead of the style's light trough, which
    // would glare on the dark card.
    const QString sheet =
        QStringLiteral(
            "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
            "QScrollBar::handle:vertical { background: %1; border-radius: 3px;"
            " min-height: 24px; margin: 0 1px; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical,"
            " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical"
            " { height: 0; background: transparent; }")
            .arg(handle.name(QColor::HexArgb));
    if (bar->styleSheet() != sheet) {  // a new sheet polishes the bar anew
        bar->setStyleSheet(sheet);
    }
}

void AnswerPanelView::paintEvent(QPaintEvent*) {
    // Nothing is painted while hidden, which leaves the translucent window empty.
    if (!model_.state().isVisible()) {
        return;
    }
    const AnswerPanelPalette& palette = AnswerPanelPalette::forAppearance(model_.resolved());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill covers the whole rect. The hairline is stroked half a pixel inside with a radius
    // half a pixel smaller, so its one-pixel pen lands on whole pixels and follows the fill's
    // curve.
    const QRectF card = rect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.fill);
    painter.drawRoundedRect(card, kCorner, kCorner);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette.hairline, 1));
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCorner - 0.5, kCorner - 0.5);
}

void AnswerPanelView::showEvent(QShowEvent*) {
    // Whether a compositor runs is checked on each show and kept, so each resize reshapes the clip
    // to the new size with the same setting.
    compositing_ = FloatingWindow::compositorRunning();
    FloatingWindow::clipToRoundedRect(*this, kCorner, compositing_);
}

void AnswerPanelView::resizeEvent(QResizeEvent*) {
    FloatingWindow::clipToRoundedRect(*this, kCorner, compositing_);
}

// An x below resizeBorder is the left edge and an x at or past width minus resizeBorder the right,
// and likewise for y. A corner point gets two edges, which mouseMoveEvent shows as a diagonal
// cursor.
Qt::Edges AnswerPanelView::edgesAt(QPoint position) const {
    Qt::Edges edges;
    if (position.x() < resizeBorder) {
        edges |= Qt::LeftEdge;
    } else if (position.x() >= width() - resizeBorder) {
        edges |= Qt::RightEdge;
    }
    if (position.y() < resizeBorder) {
        edges |= Qt::TopEdge;
    } else if (position.y() >= height() - resizeBorder) {
        edges |= Qt::BottomEdge;
    }
    return edges;
}

void AnswerPanelView::mousePressEvent(QMouseEvent* event) {
    // Only the left button moves or resizes the panel.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const Qt::Edges edges = edgesAt(event->position().toPoint());
    QWindow* window = windowHandle();
    // The press position and geometry are kept for the manual drag, which measures each move from
    // them rather than from the previous move.
    pressGlobal_ = event->globalPosition().toPoint();
    pressGeometry_ = geometry();
    if (edges) {
        // Emitted for any edge press, whether the window system or the view then resizes; a plain
        // move emits nothing.
        emit userResizeStarted();
        // With no native window, or if the window system declines, mouseMoveEvent resizes from
        // manualEdges_ instead.
        if (!window || !window->startSystemResize(edges)) {
            manualEdges_ = edges;
        }
    } else if (!window || !window->startSystemMove()) {
        manualMove_ = true;
    }
}

void AnswerPanelView::mouseMoveEvent(QMouseEvent* event) {
    // The delta is taken from the press, so each manual step starts from the saved geometry and
    // errors never pile up.
    const QPoint delta = event->globalPosition().toPoint() - pressGlobal_;
    if (manualMove_) {
        move(pressGeometry_.topLeft() + delta);
        return;
    }
    if (manualEdges_) {
        // Example: a press geometry at left 100 and width 400 with its left edge dragged by +50
        // gives left 150 and width 350. With a minimum width of 380, the size clamps to 380 and
        // left goes back to 120, so the right edge stays at 499.
        QRect target = pressGeometry_;
        if (manualEdges_ & Qt::LeftEdge) {
            target.setLeft(target.left() + delta.x());
        }
        if (manualEdges_ & Qt::RightEdge) {
            target.setRight(target.right() + delta.x());
        }
        if (manualEdges_ & Qt::TopEdge) {
            target.setTop(target.top() + delta.y());
        }
        if (manualEdges_ & Qt::BottomEdge) {
            target.setBottom(target.bottom() + delta.y());
        }
        // The size is clamped to the widget's limits. For left and top drags the origin is moved
        // instead, since setSize alone would keep the origin and shift the anchored right or
        // bottom edge.
        const QSize size = target.size().expandedTo(minimumSize()).boundedTo(maximumSize());
        if (manualEdges_ & Qt::LeftEdge) {
            target.setLeft(target.right() + 1 - size.width());
        }
        if (manualEdges_ & Qt::TopEdge) {
            target.setTop(target.bottom() + 1 - size.height());
        }
        target.setSize(size);
        setGeometry(target);
        return;
    }
    // With no drag under way, the cursor shows which resize a press here would start.
    const Qt::Edges edges = edgesAt(event->position().toPoint());
    if ((edges & (Qt::LeftEdge | Qt::TopEdge)) == (Qt::LeftEdge | Qt::TopEdge) ||
        (edges & (Qt::RightEdge | Qt::BottomEdge)) == (Qt::RightEdge | Qt::BottomEdge)) {
        setCursor(Qt::SizeFDiagCursor);
    } else if ((edges & (Qt::RightEdge | Qt::TopEdge)) == (Qt::RightEdge | Qt::TopEdge) ||
               (edges & (Qt::LeftEdge | Qt::BottomEdge)) == (Qt::LeftEdge | Qt::BottomEdge)) {
        setCursor(Qt::SizeBDiagCursor);
    } else if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
        setCursor(Qt::SizeHorCursor);
    } else if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
}

void AnswerPanelView::mouseReleaseEvent(QMouseEvent*) {
    // Release ends either manual drag. A system move or resize has set neither flag.
    manualEdges_ = {};
    manualMove_ = false;
}

}  // namespace halvoro
