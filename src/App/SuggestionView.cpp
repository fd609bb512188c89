/*
 * Lays out a frameless card with a headline, a one-line pair label and two unfocusable buttons
 * whose clicks become the view's signals. The card is painted by hand with rounded corners and
 * clipped to them on show and on every resize. The pair label is shortened again at each resize. A
 * drag asks the window system to move the window and falls back to moving the widget by hand.
 */
#include "App/SuggestionView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

#include "Platform/FloatingWindow.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

// Corner radius shared by the painting and the clipping.
constexpr qreal kCorner = 10;

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    // Only the Active and Inactive groups are set; the Disabled group keeps the palette's own
    // colour.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
    }
    widget->setPalette(palette);
}

QPushButton* button(const QString& text, QWidget* parent) {
    auto* result = new QPushButton(text, parent);
    // No focus and no auto-default, so a click does not give the button keyboard focus.
    result->setFocusPolicy(Qt::NoFocus);
    result->setAutoDefault(false);
    return result;
}

}  // namespace

SuggestionView::SuggestionView(const QString& phrase, const QString& canonical, QWidget* parent)
    : QWidget(parent), phrase_(phrase), canonical_(canonical) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(tr("Add to dictionary?"));

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(14, 14, 14, 14);
    stack->setSpacing(8);

    auto* headline = new QLabel(tr("Add to dictionary?"), this);
    headline->setTextFormat(Qt::PlainText);
    headline->setFont(KitFonts::system(13, QFont::DemiBold));
    setTextColor(headline, HalvoroTheme::ink());
    stack->addWidget(headline);

    pair_ = new QLabel(this);
    pair_->setTextFormat(Qt::PlainText);
    pair_->setFont(KitFonts::system(12));
    // Ignored width: the label's text cannot widen the panel, and elidePair fits the text to
    // whatever width the layout gives.
    pair_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The accessible name keeps the full pair even when the shown text is shortened.
    pair_->setAccessibleName(pairText(phrase, canonical));
    setTextColor(pair_, HalvoroTheme::inkMuted());
    stack->addWidget(pair_);

    auto* row = new QHBoxLayout;
    auto* notNow = button(tr("Not now"), this);
    notNow->setObjectName(QStringLiteral("notNow"));
    auto* add = button(tr("Add"), this);
    add->setObjectName(QStringLiteral("add"));
    row->addStretch();
    row->addWidget(notNow);
    row->addWidget(add);
    stack->addLayout(row);

    connect(notNow, &QPushButton::clicked, this, &SuggestionView::dismissRequested);
    connect(add, &QPushButton::clicked, this, &SuggestionView::addRequested);
    // Before the first layout the width can be 0; resizeEvent shortens the text again at the real
    // width.
    elidePair();
}

QString SuggestionView::pairText(const QString& phrase, const QString& canonical) {
    // For the phrase "kube" and the canonical form "Kube" this gives “kube” → “Kube”.
    return QStringLiteral("\u201C") + phrase + QStringLiteral("\u201D \u2192 \u201C") + canonical +
           QStringLiteral("\u201D");
}

void SuggestionView::elidePair() {
    // Line breaks inside the texts would make a second line: they read as spaces here.
    QString text = pairText(phrase_, canonical_);
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    // ElideMiddle keeps both ends of the pair visible; max(1, …) keeps the width positive.
    pair_->setText(pair_->fontMetrics().elidedText(text, Qt::ElideMiddle,
                                                   std::max(1, pair_->contentsRect().width())));
}

void SuggestionView::resizeEvent(QResizeEvent*) {
    elidePair();
    // Until the first show, compositing_ keeps its initial true.
    FloatingWindow::clipToRoundedRect(*this, kCorner, compositing_);
}

void SuggestionView::showEvent(QShowEvent*) {
    // Checked on every show, so a compositor started or stopped while the panel was hidden is
    // picked up.
    compositing_ = FloatingWindow::compositorRunning();
    FloatingWindow::clipToRoundedRect(*this, kCorner, compositing_);
}

void SuggestionView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = rect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(HalvoroTheme::card());
    painter.drawRoundedRect(card, kCorner, kCorner);
    painter.setBrush(Qt::NoBrush);
    // The border is inset half a pixel with the radius cut by the same amount, so the 1-pixel line
    // lies on whole pixels inside the fill.
    painter.setPen(QPen(HalvoroTheme::hairlineStrong(), 1));
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCorner - 0.5, kCorner - 0.5);
}

void SuggestionView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    QWindow* window = windowHandle();
    // startSystemMove hands the drag to the window system; with no window or a refusal, the drag
    // is tracked by hand.
    if (!window || !window->startSystemMove()) {
        manualMove_ = true;
        // The offset is the cursor minus the widget's position: a cursor at (500, 300) over a
        // widget at (400, 250) gives (100, 50), which each move keeps.
        pressOffset_ = event->globalPosition().toPoint() - pos();
    }
}

void SuggestionView::mouseMoveEvent(QMouseEvent* event) {
    if (manualMove_) {
        move(event->globalPosition().toPoint() - pressOffset_);
    }
}

void SuggestionView::mouseReleaseEvent(QMouseEvent*) {
    // Any release ends a manual move, whichever button it was.
    manualMove_ = false;
}

}  // namespace halvoro
