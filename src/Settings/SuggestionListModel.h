#pragma once

#include <QAbstractListModel>
#include <utility>
#include <vector>

#include "Store/SuggestionCandidate.h"

namespace halvoro {

// A list view's window onto SettingsModel::suggestions. It reads the owner's list; the
// owner changes the list only inside `replace`, which resets the view.
class SuggestionListModel final : public QAbstractListModel {
  public:
    enum Role {
        originalRole = Qt::UserRole + 1,
        correctedRole,
        countRole,
    };

    SuggestionListModel(const std::vector<SuggestionCandidate>& suggestions, QObject* parent);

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
    const std::vector<SuggestionCandidate>& suggestions_;
};

}  // namespace halvoro
