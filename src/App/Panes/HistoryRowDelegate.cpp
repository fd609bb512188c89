/*
 * Paints each history row as a fixed-height card and reports clicks on its copy symbol through
 * copyRequested. The geometry helpers (cardRect, copyRect, textLineRect) are shared by paint,
 * editorEvent and updateEditorGeometry, so the painted symbol, its click area and the editor's
 * placement line up. paint and setEditorData both take the text line from snippetRole, falling
 * back to the not-stored note, and the detail line from detailParts. That way the selectable
 * editor shows the same strings as the painted row.
 */
#include "App/Panes/HistoryRowDelegate.h"

#include <QMouseEvent>
#include <QPainter>

#include "App/Panes/AppBadge.h"
#include "App/Panes/RowTextsEditor.h"
#include "Settings/HistoryListModel.h"
#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {

// Card insets and sizes in pixels. The badge sits kPadX in from the left, the text column starts
// after the badge and kGap, and the copy symbol sits kPadX in from the right.
constexpr int kPadX = 13;
constexpr int kPadY = 11;
constexpr int kBadge = 30;
constexpr int kGap = 12;
constexpr int kCopySize = 20;

// The card takes the item's top and width but a fixed height, so the kRowSpacing that sizeHint
// adds below it stays unpainted.
QRect cardRect(const QRect& itemRect) {
    return QRect(itemRect.left(), itemRect.top(), itemRect.width(),
                 HistoryRowDelegate::kCardHeight);
}

// With the constants above, text starts 13 + 30 + 12 = 55 px right of the card's left edge.
int textLeft(const QRect& card) {
    return card.left() + kPadX + kBadge + kGap;
}

// Vertical layout of the text column. The detail line's top is placed at textLine.bottom() + 4,
// i.e. 11 + 18 + 4 = 33 px below the card's top, and it ends at 49 of the card's 60 px.
constexpr int kTextLineHeight = 19;
constexpr int kDetailGap = 4;
constexpr int kDetailHeight = 16;
constexpr int kDetailSpacing = 8;

// Shown instead of a transcript when snippetRole holds no value. paint and setEditorData both use
// it, so the row and its editor agree.
QString notStoredText() {
    return HistoryRowDelegate::tr("Text not stored — transcript history was off for this session");
}

// The detail line's texts in order, each in its colour: time, app, language, words, landed.
QList<RowTextsEditor::Part> detailParts(const QModelIndex& index) {
    const QColor faint = HalvoroTheme::inkFaint();
    QList<RowTextsEditor::Part> parts{
        {index.data(HistoryListModel::timeLabelRole).toString(), faint},
        {index.data(HistoryListModel::appLabelRole).toString(), faint},
        {index.data(HistoryListModel::languageLabelRole).toString(), faint}};
    // The word part appears only when wordCountRole holds a value. The 64-bit count is narrowed to
    // int for %n.
    const QVariant words = index.data(HistoryListModel::wordCountRole);
    if (words.isValid()) {
        parts.append(
            {HistoryRowDelegate::tr("%n words", nullptr, static_cast<int>(words.toLongLong())),
             faint});
    }
    // A false or absent landedRole (an invalid QVariant converts to false) gives the warning part.
    // It is the only part not in faint ink.
    if (index.data(HistoryListModel::landedRole).toBool()) {
        parts.append({HistoryRowDelegate::tr("✓ landed"), faint});
    } else {
        parts.append({HistoryRowDelegate::tr("⚠ not landed"), HalvoroTheme::cautionText()});
    }
    return parts;
}

}  // namespace

// A kCopySize square, kPadX inside the card's right edge and centred vertically. The +1 allows for
// QRect::right() being width - 1. For a card at x 0, 400 wide: right() is 399 and the square spans
// x 367 to 386, leaving 13 px before the edge.
QRect HistoryRowDelegate::copyRect(const QRect& itemRect) {
    const QRect card = cardRect(itemRect);
    return QRect(card.right() - kPadX - kCopySize + 1, card.center().y() - kCopySize / 2, kCopySize,
                 kCopySize);
}

// Runs from the text column to 8 px short of the copy square, whether or not the symbol is
// painted. std::max keeps the width at zero on a too-narrow item. For a 400 px item: left 55,
// right 359, width 304.
QRect HistoryRowDelegate::textLineRect(const QRect& itemRect) {
    const QRect card = cardRect(itemRect);
    const int right = copyRect(itemRect).left() - 8;
    return QRect(textLeft(card), card.top() + kPadY, std::max(0, right - textLeft(card)),
                 kTextLineHeight);
}

// Every row is 60 + 8 = 68 px tall whatever its content.
QSize HistoryRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), kCardHeight + kRowSpacing);
}

void HistoryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // Pen, font and render hints set below are undone by the restore at the end, so the view's
    // painter is left as found.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    const QRectF cardF = QRectF(card);
    ContinuousCorners::fill(*painter, cardF, 11, HalvoroTheme::card());
    // The hairline is stroked at 90 % of the theme's alpha. The focus ring is drawn after it, so
    // it lies over the stroke.
    QColor border = HalvoroTheme::hairline();
    border.setAlphaF(border.alphaF() * 0.9f);
    const bool current = option.state.testFlag(QStyle::State_HasFocus);
    ContinuousCorners::strokeInside(*painter, cardF, 11, border, 1);
    if (current) {
        FocusRing::paint(*painter, cardF, 11);
    }

    const QString app = index.data(HistoryListModel::appLabelRole).toString();
    // Centred vertically on the card and shifted half a pixel down. Colour and initial both come
    // from AppBadge for the app label.
    const QRectF badge(card.left() + kPadX, card.center().y() - kBadge / 2.0 + 0.5, kBadge, kBadge);
    ContinuousCorners::fill(*painter, badge, 8, AppBadge::color(app));
    painter->setFont(KitFonts::system(14, QFont::Bold));
    painter->setPen(Qt::white);
    painter->drawText(badge, Qt::AlignCenter, AppBadge::initial(app));

    const QRect textLine = textLineRect(option.rect);
    const QVariant snippet = index.data(HistoryListModel::snippetRole);
    QFont textFont = KitFonts::system(14);
    // An invalid snippetRole means no text was kept. The note is then drawn italic in placeholder
    // colour.
    if (snippet.isValid()) {
        painter->setPen(HalvoroTheme::ink());
    } else {
        textFont.setItalic(true);
        painter->setPen(HalvoroTheme::placeholder());
    }
    painter->setFont(textFont);
    const QString text = snippet.isValid() ? snippet.toString() : notStoredText();
    // One line: a stored transcript may hold line breaks.
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Elided to the line's width so a long transcript ends in an ellipsis before the copy symbol.
    painter->drawText(textLine, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(textFont).elidedText(line, Qt::ElideRight, textLine.width()));

    // The detail line: time, app, language, words, landed, spaced 8. The editor lays its
    // fields out the same way.
    const QFont detailFont = KitFonts::system(12.5);
    const QFontMetrics detailMetrics(detailFont);
    painter->setFont(detailFont);
    const QList<RowTextsEditor::Part> parts = detailParts(index);
    const QRect detail(textLine.left(), textLine.bottom() + kDetailGap, textLine.width(),
                       kDetailHeight);
    // Each part gets the room left up to the detail line's right edge and is elided to it. x then
    // advances by the shown width plus 8. For a detail line from 55 to 358, a 30 px time moves x
    // to 93. Once room reaches zero, the remaining parts are dropped.
    int x = detail.left();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const int room = detail.right() - x;
        if (room <= 0) {
            break;
        }
        painter->setPen(parts[i].color);
        const QString shown = detailMetrics.elidedText(parts[i].text, Qt::ElideRight, room);
        painter->drawText(QRect(x, detail.top(), room, detail.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, shown);
        x += detailMetrics.horizontalAdvance(shown) + kDetailSpacing;
    }

    // Painted only for stored text; editorEvent applies the same test before acting on a click.
    if (snippet.isValid()) {
        SystemSymbols::paint(*painter, copyRect(option.rect), u"doc.on.doc", 13.5,
                             HalvoroTheme::inkFaint());
    }
    painter->restore();
}

bool HistoryRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Only a left-button release inside copyRect on a row with stored text is consumed as
    // copyRequested. Presses and all other events go to the base class.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            copyRect(option.rect).contains(mouse->position().toPoint()) &&
            index.data(HistoryListModel::snippetRole).isValid()) {
            emit copyRequested(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// The first field copies paint's text font, height and colour. The gap of kDetailGap - 1 = 3
// reproduces paint's offset: the detail line starts 18 + 4 = 22 px below the text line's top,
// which is 19 + 3.
QWidget* HistoryRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
    // The text line as the row paints it: the note that no text was kept in italics.
    const bool stored = index.data(HistoryListModel::snippetRole).isValid();
    QFont textFont = KitFonts::system(14);
    textFont.setItalic(!stored);
    return new RowTextsEditor({{textFont, tr("Dictation text"), kTextLineHeight,
                                stored ? HalvoroTheme::ink() : HalvoroTheme::placeholder()},
                               {KitFonts::system(12.5), tr("Dictation details"), kDetailHeight,
                                HalvoroTheme::inkFaint(), kDetailSpacing}},
                              kDetailGap - 1, HalvoroTheme::card(), parent);
}

// Field 0 gets the snippet or the note, and field 1 the detail parts, the same strings paint
// draws.
void HistoryRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant snippet = index.data(HistoryListModel::snippetRole);
    auto* texts = static_cast<RowTextsEditor*>(editor);
    texts->setTexts({snippet.isValid() ? snippet.toString() : notStoredText()});
    texts->setParts(1, detailParts(index));
}

// Extends the text line down by 3 + 16 = 19 px, making it 38 px tall, so the editor ends where the
// painted detail line ends.
void HistoryRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const {
    const QRect textLine = textLineRect(option.rect);
    static_cast<RowTextsEditor*>(editor)->placeOver(
        textLine.adjusted(0, 0, 0, kDetailGap - 1 + kDetailHeight));
}

}  // namespace halvoro
