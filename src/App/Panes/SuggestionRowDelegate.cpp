/*
 * Lays out and paints a suggestion row and turns clicks on its painted buttons into signals.
 * Geometry runs right to left from the item rectangle: Dismiss at the right edge, Add 10 to its
 * left, and the text column ending 8 before Add. paint, editorEvent and updateEditorGeometry all
 * derive from these same static rectangles, so painted buttons, hit areas and the editor stay
 * aligned. The editor is filled with the same corrected and detail texts that paint draws.
 * setModelData is empty, so nothing is written back.
 */
#include "App/Panes/SuggestionRowDelegate.h"

#include <QMouseEvent>
#include <QPainter>

#include "App/Panes/RowTextsEditor.h"
#include "Settings/SuggestionListModel.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

constexpr int kButtonHeight = 24;
constexpr int kTitleHeight = 18;
constexpr int kDetailGap = 3;
constexpr int kDetailHeight = 16;

int buttonWidth(const QString& title, QFont::Weight weight) {
    // The width is the title's advance at 13 points plus 10 padding on each side. A 40-pixel title
    // gives a 60-pixel button.
    return QFontMetrics(KitFonts::system(13, weight)).horizontalAdvance(title) + 20;
}

QString addTitle() {
    return SuggestionRowDelegate::tr("Add");
}

QString dismissTitle() {
    return SuggestionRowDelegate::tr("Dismiss");
}

// The corrected text's line; the detail line sits under it.
QRect titleRect(const QRect& itemRect) {
    // The text ends 8 before Add. The max with 0 gives a zero width instead of a negative one when
    // the row is too narrow for the buttons.
    const int textRight = SuggestionRowDelegate::addRect(itemRect).left() - 8;
    return QRect(itemRect.left(), itemRect.top() + 4, std::max(0, textRight - itemRect.left()),
                 kTitleHeight);
}

QString detailOf(const QModelIndex& index) {
    return SuggestionRowDelegate::detail(index.data(SuggestionListModel::originalRole).toString(),
                                         index.data(SuggestionListModel::countRole).toLongLong());
}

}  // namespace

QRect SuggestionRowDelegate::dismissRect(const QRect& itemRect) {
    const int width = buttonWidth(dismissTitle(), QFont::DemiBold);
    // QRect::right() is left + width - 1, so the + 1 makes the button's right edge meet the
    // item's. Vertically, an item spanning 0..43 has centre y 21, giving top 21 + 1 - 12 = 10 and
    // a button spanning 10..33.
    return QRect(itemRect.right() - width + 1, itemRect.center().y() + 1 - kButtonHeight / 2, width,
                 kButtonHeight);
}

QRect SuggestionRowDelegate::addRect(const QRect& itemRect) {
    const QRect dismiss = dismissRect(itemRect);
    const int width = buttonWidth(addTitle(), QFont::Bold);
    // Add shares Dismiss's top and height, so both buttons stay on one line however wide their
    // translated titles are.
    return QRect(dismiss.left() - 10 - width, dismiss.top(), width, kButtonHeight);
}

QString SuggestionRowDelegate::detail(const QString& original, qint64 count) {
    // One pass: a "%1" inside the original stays as typed.
    return tr("heard as “%1” · corrected %2×").arg(original, QString::number(count));
}

QSize SuggestionRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex&) const {
    // Every row has the fixed height kRowHeight, whatever its texts. The width simply follows the
    // view.
    return QSize(option.rect.width(), kRowHeight);
}

void SuggestionRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect item = option.rect;
    const QRect title = titleRect(item);
    const QFont titleFont = KitFonts::system(14, QFont::DemiBold);
    painter->setFont(titleFont);
    painter->setPen(HalvoroTheme::ink());
    painter->drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(
                          index.data(SuggestionListModel::correctedRole).toString(), Qt::ElideRight,
                          title.width()));
    const QFont detailFont = KitFonts::system(12.5);
    painter->setFont(detailFont);
    painter->setPen(HalvoroTheme::inkMuted());
    // The title spans item top + 4 to + 21, so the detail line starts at + 24 and ends at + 39,
    // inside the 44-pixel row.
    const QRect line(title.left(), title.bottom() + kDetailGap, title.width(), kDetailHeight);
    painter->drawText(
        line, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(detailFont).elidedText(detailOf(index), Qt::ElideRight, line.width()));

    const QRectF add = addRect(item);
    // Add is a filled violet button with white text. Dismiss is white with an inner hairline
    // stroke and faint text.
    ContinuousCorners::fill(*painter, add, 7, HalvoroTheme::violet());
    painter->setFont(KitFonts::system(13, QFont::Bold));
    painter->setPen(Qt::white);
    painter->drawText(add, Qt::AlignCenter, addTitle());
    const QRectF dismiss = dismissRect(item);
    ContinuousCorners::fill(*painter, dismiss, 7, QColor(Qt::white));
    ContinuousCorners::strokeInside(*painter, dismiss, 7, HalvoroTheme::hairlineStrong());
    painter->setFont(KitFonts::system(13, QFont::DemiBold));
    painter->setPen(HalvoroTheme::inkFaint());
    painter->drawText(dismiss, Qt::AlignCenter, dismissTitle());
    painter->restore();
}

bool SuggestionRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                        const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A quick second click on a button is not a request to open the row's texts.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (addRect(option.rect).contains(at) || dismissRect(option.rect).contains(at)) {
            return true;
        }
    }
    // Only a left-button release over a button emits a signal. Other buttons, presses and clicks
    // elsewhere go to the base class, which leaves normal selection and editing intact.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton && addRect(option.rect).contains(at)) {
            emit acceptRequested(index);
            return true;
        }
        if (mouse->button() == Qt::LeftButton && dismissRect(option.rect).contains(at)) {
            emit dismissRequested(index);
            return true;
        }
    }
    // Returning the base result lets the view treat remaining events normally, including
    // double-clicks outside the buttons that open the editor.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* SuggestionRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex&) const {
    // The two lines reuse paint's fonts and heights. The gap of kDetailGap - 1 = 2 matches the two
    // blank pixel rows that paint leaves between the title (ending at + 21) and the detail
    // (starting at + 24).
    return new RowTextsEditor(
        {{KitFonts::system(14, QFont::DemiBold), tr("Suggested spelling"), kTitleHeight},
         {KitFonts::system(12.5), tr("Suggestion details"), kDetailHeight,
          HalvoroTheme::inkMuted()}},
        kDetailGap - 1, HalvoroTheme::suggestBg(), parent);
}

void SuggestionRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // These are the same two texts paint draws, so the selectable editor shows exactly what was on
    // screen.
    static_cast<RowTextsEditor*>(editor)->setTexts(
        {index.data(SuggestionListModel::correctedRole).toString(), detailOf(index)});
}

void SuggestionRowDelegate::updateEditorGeometry(QWidget* editor,
                                                 const QStyleOptionViewItem& option,
                                                 const QModelIndex&) const {
    static_cast<RowTextsEditor*>(editor)->placeOver(
        titleRect(option.rect).adjusted(0, 0, 0, kDetailGap - 1 + kDetailHeight));
}

}  // namespace halvoro
