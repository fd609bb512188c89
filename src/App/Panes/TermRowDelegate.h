#pragma once

#include <QStyledItemDelegate>

namespace halvoro {

// Paints one term of the dictionary card (a TermListModel index): the spelling over
// "sounds like …" when the phrase differs, the source badge, the edit and delete symbols,
// and a divider above every row but the first. Clicks on the painted symbols ask for an
// edit or a delete; the editor it opens is a read-only view of the spelling and its
// "sounds like" line, so both can be selected.
class TermRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

  public:
    static constexpr int kRowHeight = 53;

    using QStyledItemDelegate::QStyledItemDelegate;

    static QRect editRect(const QRect& itemRect);
    static QRect deleteRect(const QRect& itemRect);
    // Where the row's source badge is painted, left of the edit symbol.
    static QRect badgeRect(const QRect& itemRect, bool suggested);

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
    void editRequested(const QModelIndex& index);
    void deleteRequested(const QModelIndex& index);

  protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

}  // namespace halvoro
