#pragma once

#include <QStyledItemDelegate>

namespace halvoro {

// Paints one suggestion (a SuggestionListModel index): the corrected text over "heard as …
// · corrected n×", then "Add" and "Dismiss" drawn as the mini buttons. Clicks on the
// painted buttons ask to accept or dismiss the row; the editor it opens is a read-only view
// of both texts, so they can be selected.
class SuggestionRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

  public:
    static constexpr int kRowHeight = 44;

    using QStyledItemDelegate::QStyledItemDelegate;

    static QRect addRect(const QRect& itemRect);
    static QRect dismissRect(const QRect& itemRect);
    // "heard as “original” · corrected n×", the original inserted as typed.
    static QString detail(const QString& original, qint64 count);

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
    void acceptRequested(const QModelIndex& index);
    void dismissRequested(const QModelIndex& index);

  protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

}  // namespace halvoro
