/*
 * Lays out, paints and handles clicks for a dictionary term row. Positions run right to left from
 * the item rectangle: trash at the right edge, pencil 12 before it, the source badge 12 before the
 * pencil, and the spelling column ending 8 before the badge. paint, editorEvent and
 * updateEditorGeometry share these static rectangles, so painted symbols, hit areas and the editor
 * line up. A second line appears only when the phrase differs from the canonical spelling, and it
 * moves the spelling from centred to near the top.
 */
#include "App/Panes/TermRowDelegate.h"

#include <QMouseEvent>
#include <QPainter>

#include "App/Panes/RowTextsEditor.h"
#include "App/Panes/TermListModel.h"
#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroControls/SourceBadge.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"
#include "Support/HalvoroTheme/SystemSymbols.h"

namespace halvoro {

namespace {

constexpr int kSymbol = 22;
constexpr int kSpellingHeight = 20;
constexpr int kHintGap = 3;
constexpr int kHintHeight = 16;

QString badgeText(bool suggested) {
    return suggested ? TermRowDelegate::tr("suggested") : TermRowDelegate::tr("manual");
}

// The spelling ends at least 8 before the badge.
QRect spellingRect(const QRect& itemRect, bool twoLines, bool suggested) {
    // In a row spanning 0..52, the centre is 26. One line puts the spelling at 16..35. Two lines
    // put it at 8..27 and the hint at 30..45.
    const int top = twoLines ? itemRect.top() + 8 : itemRect.center().y() - 10;
    const int end = TermRowDelegate::badgeRect(itemRect, suggested).left() - 8;
    // The badge width depends on its label, so suggested and manual rows give the spelling
    // different widths.
    return QRect(itemRect.left(), top, std::max(0, end - itemRect.left()), kSpellingHeight);
}

bool hasHint(const QModelIndex& index) {
    // The two role values are compared as variants. An identical phrase shows no hint.
    return index.data(TermListModel::phraseRole) != index.data(TermListModel::canonicalRole);
}

QString hintText(const QModelIndex& index) {
    return TermRowDelegate::tr("sounds like “%1”")
        .arg(index.data(TermListModel::phraseRole).toString());
}

}  // namespace

QRect TermRowDelegate::deleteRect(const QRect& itemRect) {
    // The symbol is a 22-pixel square flush with the right edge, with its top 11 above the row's
    // centre.
    return QRect(itemRect.right() - kSymbol + 1, itemRect.center().y() - kSymbol / 2, kSymbol,
                 kSymbol);
}

QRect TermRowDelegate::editRect(const QRect& itemRect) {
    // The pencil is the same square moved left by 22 + 12 = 34.
    return deleteRect(itemRect).translated(-kSymbol - 12, 0);
}

QRect TermRowDelegate::badgeRect(const QRect& itemRect, bool suggested) {
    const QSize size = SourceBadge::sizeFor(badgeText(suggested));
    // The badge is sized by SourceBadge for its label, centred vertically, and ends 12 before the
    // pencil.
    return QRect(QPoint(editRect(itemRect).left() - 12 - size.width(),
                        itemRect.center().y() - size.height() / 2),
                 size);
}

QSize TermRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), kRowHeight);
}

void TermRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect item = option.rect;
    // The 1-pixel divider is drawn on each row's top edge, so the first row has none.
    if (index.row() > 0) {
        painter->fillRect(QRect(item.left(), item.top(), item.width(), 1),
                          HalvoroTheme::hairline());
    }
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        // The ring extends 6 past each side and starts 1 pixel down, leaving the divider line
        // uncovered.
        FocusRing::paint(*painter, QRectF(item.adjusted(-6, 1, 6, 0)), 8);
    }
    const QString canonical = index.data(TermListModel::canonicalRole).toString();
    const bool twoLines = hasHint(index);
    const bool suggested = index.data(TermListModel::suggestedRole).toBool();
    const QRect spelling = spellingRect(item, twoLines, suggested);
    const QFont spellingFont = KitFonts::system(15, QFont::DemiBold);
    painter->setFont(spellingFont);
    painter->setPen(HalvoroTheme::ink());
    painter->drawText(
        spelling, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(spellingFont).elidedText(canonical, Qt::ElideRight, spelling.width()));
    if (twoLines) {
        const QFont hintFont = KitFonts::system(13);
        painter->setFont(hintFont);
        painter->setPen(HalvoroTheme::inkFaint());
        const QRect hint(spelling.left(), spelling.bottom() + kHintGap, spelling.width(),
                         kHintHeight);
        painter->drawText(
            hint, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(hintFont).elidedText(hintText(index), Qt::ElideRight, hint.width()));
    }

    SourceBadge::paint(*painter, badgeRect(item, suggested),
                       suggested ? SourceBadge::Kind::suggested : SourceBadge::Kind::manual,
                       badgeText(suggested));

    SystemSymbols::paint(*painter, editRect(item), u"pencil", 13.5, HalvoroTheme::inkFaint());
    SystemSymbols::paint(*painter, deleteRect(item), u"trash", 13.5, HalvoroTheme::inkFaint());
    painter->restore();
}

bool TermRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Only a left-button release over the pencil or the trash emits a signal. Everything else goes
    // to the base class.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton && editRect(option.rect).contains(at)) {
            emit editRequested(index);
            return true;
        }
        if (mouse->button() == Qt::LeftButton && deleteRect(option.rect).contains(at)) {
            emit deleteRequested(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* TermRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
    // The fonts and heights match paint. The gap of kHintGap - 1 = 2 matches the two blank pixel
    // rows between the spelling (ending at 27) and the hint (starting at 30).
    return new RowTextsEditor(
        {{KitFonts::system(15, QFont::DemiBold), tr("Term"), kSpellingHeight},
         {KitFonts::system(13), tr("Sounds like"), kHintHeight, HalvoroTheme::inkFaint()}},
        kHintGap - 1, HalvoroTheme::card(), parent);
}

void TermRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    static_cast<RowTextsEditor*>(editor)->setTexts(
        {index.data(TermListModel::canonicalRole).toString(),
         hasHint(index) ? hintText(index) : QString()});
}

void TermRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    const QRect spelling = spellingRect(option.rect, hasHint(index),
                                        index.data(TermListModel::suggestedRole).toBool());
    static_cast<RowTextsEditor*>(editor)->placeOver(
        hasHint(index) ? spelling.adjusted(0, 0, 0, kHintGap - 1 + kHintHeight) : spelling);
}

}  // namespace halvoro
