#pragma once

#include <QStyledItemDelegate>

namespace halvoro {

// Paints one history row (a HistoryListModel index) as a card of fixed height: the app
// badge, the text line over the detail line, and the copy symbol when the text was kept.
// A click on a painted copy symbol asks for a copy; the editor it opens is a read-only view
// of the text line and the detail line, so every text of the row can be selected.
class HistoryRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

  public:
    static constexpr int kCardHeight = 60;
    static constexpr int kRowSpacing = 8;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the copy symbol sits in a row occupying `itemRect`.
    static QRect copyRect(const QRect& itemRect);
    static QRect textLineRect(const QRect& itemRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

  signals:
    void copyRequested(const QModelIndex& index);

  protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

}  // namespace halvoro
