#pragma once

#include <QAbstractListModel>
#include <utility>
#include <vector>

#include "Settings/HistoryRow.h"

namespace halvoro {

// A list view's window onto HistoryModel::rows. It reads the owner's list, so it holds no
// copy; the owner changes the list only inside `replace`, which resets the view.
class HistoryListModel final : public QAbstractListModel {
  public:
    enum Role {
        idRole = Qt::UserRole + 1,
        timeLabelRole,
        appLabelRole,
        appBundleIDRole,
        languageLabelRole,
        landedRole,
        snippetRole,  // an invalid QVariant when the text was not kept
        wordCountRole,
    };

    HistoryListModel(const std::vector<HistoryRow>& rows, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    template <typename Change>
    void replace(Change&& change) {
        beginResetModel();
        std::forward<Change>(change)();
        endResetModel();
    }

  private:
    const std::vector<HistoryRow>& rows_;
};

}  // namespace halvoro
