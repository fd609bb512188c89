#pragma once

#include <QAbstractListModel>
#include <utility>
#include <vector>

#include "Store/DictionaryEntry.h"

namespace halvoro {

// A list view's window onto SettingsModel::dictionaryEntries. It reads the owner's list;
// the owner changes the list only inside `replace`, which resets the view.
class DictionaryListModel final : public QAbstractListModel {
  public:
    enum Role {
        idRole = Qt::UserRole + 1,
        phraseRole,
        canonicalRole,
        sourceRole,  // the raw value, "manual" or "suggested"
    };

    DictionaryListModel(const std::vector<DictionaryEntry>& entries, QObject* parent);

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
    const std::vector<DictionaryEntry>& entries_;
};

}  // namespace halvoro
