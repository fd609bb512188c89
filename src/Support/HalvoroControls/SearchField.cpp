/*
 * Wraps a frameless QLineEdit in a widget that paints the rounded box, the magnifier and the focus
 * ring itself. The left layout margin reserves the glyph's room, so the editor's text starts after
 * it. The box is the editor's focus proxy and relays its textEdited signal. An event filter on the
 * editor repaints the box when focus enters or leaves, and paintEvent keeps the editor's text
 * colours in step with the theme.
 */
#include "Support/HalvoroControls/SearchField.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {
// Side of the magnifier glyph; it is also part of the editor's left margin.
constexpr int kGlyph = 15;
constexpr qreal kRadius = 9;
}  // namespace

SearchField::SearchField(const QString& prompt, QWidget* parent)
    : QWidget(parent), editor_(new QLineEdit(this)) {
    editor_->setFrame(false);
    editor_->setFont(KitFonts::system(15));
    editor_->setPlaceholderText(prompt);
    editor_->setAccessibleName(prompt);
    editor_->setClearButtonEnabled(false);
    editor_->setAttribute(Qt::WA_MacShowFocusRect, false);
    editor_->setStyleSheet(QString());
    QPalette palette = editor_->palette();
    // A transparent base lets the white box painted here show through the editor.
    palette.setColor(QPalette::Base, Qt::transparent);
    editor_->setPalette(palette);
    auto* row = new QHBoxLayout(this);
    // The left margin is 12 + 15 + 8 = 35: 12 to the glyph, the glyph's 15, then 8 before the
    // text, matching the rectangle the glyph is painted in.
    row->setContentsMargins(12 + kGlyph + 8, 9, 12, 9);
    row->setSpacing(0);
    row->addWidget(editor_);
    setFocusProxy(editor_);
    // Fixed height: the editor's height plus 9 above and below.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(editor_, &QLineEdit::textEdited, this, &SearchField::textEdited);
    editor_->installEventFilter(this);
}

bool SearchField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();  // the ring is drawn on the box, around the field
    }
    return QWidget::eventFilter(watched, event);
}

QString SearchField::text() const {
    return editor_->text();
}

void SearchField::setText(const QString& text) {
    if (editor_->text() != text) {  // keeps the cursor when the owner echoes an edit
        editor_->setText(text);
    }
}

void SearchField::paintEvent(QPaintEvent*) {
    // The field's colours follow the theme; set only when they differ, so no repaint loop.
    QPalette palette = editor_->palette();
    const QColor ink = HalvoroTheme::ink();
    const QColor placeholder = HalvoroTheme::placeholder();
    if (palette.color(QPalette::Text) != ink ||
        palette.color(QPalette::PlaceholderText) != placeholder) {
        palette.setColor(QPalette::Text, ink);
        palette.setColor(QPalette::PlaceholderText, placeholder);
        editor_->setPalette(palette);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ContinuousCorners::fill(painter, rect(), kRadius, Qt::white);
    ContinuousCorners::strokeInside(painter, rect(), kRadius, HalvoroTheme::hairlineStrong());
    // A 15-wide band at x 12 spanning the full height, so the glyph sits vertically centred.
    SystemSymbols::paint(painter, QRectF(12, 0, kGlyph, height()), u"magnifyingglass", kGlyph,
                         HalvoroTheme::placeholder());
    if (editor_->hasFocus()) {
        FocusRing::paint(painter, rect(), kRadius);
    }
}

}  // namespace halvoro
