#include "App/Panes/SuggestionRowDelegate.h"

#include <QMouseEvent>
#include <QPainter>

#include "Settings/SuggestionListModel.h"
#include "Support/HalvoroTheme/ContinuousCorners.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

namespace {

constexpr int kButtonHeight = 24;

int buttonWidth(const QString& title, QFont::Weight weight) {
    return QFontMetrics(KitFonts::system(13, weight)).horizontalAdvance(title) + 20;
}

QString addTitle() {
    return SuggestionRowDelegate::tr("Add");
}

QString dismissTitle() {
    return SuggestionRowDelegate::tr("Dismiss");
}

}  // namespace

QRect SuggestionRowDelegate::dismissRect(const QRect& itemRect) {
    const int width = buttonWidth(dismissTitle(), QFont::DemiBold);
    return QRect(itemRect.right() - width + 1, itemRect.center().y() + 1 - kButtonHeight / 2, width,
                 kButtonHeight);
}

QRect SuggestionRowDelegate::addRect(const QRect& itemRect) {
    const QRect dismiss = dismissRect(itemRect);
    const int width = buttonWidth(addTitle(), QFont::Bold);
    return QRect(dismiss.left() - 10 - width, dismiss.top(), width, kButtonHeight);
}

QString SuggestionRowDelegate::detail(const QString& original, qint64 count) {
    // One pass: a "%1" inside the original stays as typed.
    return tr("heard as “%1” · corrected %2×").arg(original, QString::number(count));
}

QSize SuggestionRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex&) const {
    return QSize(option.rect.width(), kRowHeight);
}

void SuggestionRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect item = option.rect;
    const int textRight = addRect(item).left() - 8;
    const QRect title(item.left(), item.top() + 4, std::max(0, textRight - item.left()), 18);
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
    const QRect line(title.left(), title.bottom() + 3, title.width(), 16);
    painter->drawText(
        line, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(detailFont)
            .elidedText(detail(index.data(SuggestionListModel::originalRole).toString(),
                               index.data(SuggestionListModel::countRole).toLongLong()),
                        Qt::ElideRight, line.width()));

    const QRectF add = addRect(item);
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
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace halvoro
