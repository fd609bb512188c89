#pragma once

#include <QAbstractListModel>
#include <utility>
#include <vector>

namespace halvoro {

// A list view's window onto a list its owner publishes. It reads the owner's vector, so it
// holds no copy; the owner changes the vector only inside `replace`, which resets the view.
template <typename Row>
class VectorListModel : public QAbstractListModel {
  public:
    int rowCount(const QModelIndex& parent = {}) const final {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    QVariant data(const QModelIndex& index, int role) const final {
        if (!checkIndex(index,
                        CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
            return {};
        }
        return rowData(rows_[static_cast<std::size_t>(index.row())], role);
    }

    template <typename Change>
    void replace(Change&& change) {
        beginResetModel();
        std::forward<Change>(change)();
        endResetModel();
    }

  protected:
    VectorListModel(const std::vector<Row>& rows, QObject* parent)
        : QAbstractListModel(parent), rows_(rows) {}

    virtual QVariant rowData(const Row& row, int role) const = 0;

  private:
    const std::vector<Row>& rows_;
};

}  // namespace halvoro
