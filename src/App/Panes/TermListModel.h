#pragma once

#include <QAbstractListModel>
#include <vector>

#include "Store/DictionaryEntry.h"

namespace halvoro {

// The terms the dictionary pane lists: the dictionary narrowed by its search.
class TermListModel final : public QAbstractListModel {
  public:
    enum Role { phraseRole = Qt::UserRole + 1, canonicalRole, suggestedRole };

    using QAbstractListModel::QAbstractListModel;

    void show(std::vector<DictionaryEntry> entries);
    const DictionaryEntry& entry(int row) const { return entries_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Editable so the view can open its read-only row editor, where the term can be selected.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    std::vector<DictionaryEntry> entries_;
};

}  // namespace halvoro
