#pragma once

#include <QAbstractListModel>
#include <memory>
#include <vector>

#include "Store/DictionaryEntry.h"
#include "Store/DictionarySearch.h"

namespace halvoro {

// The terms the dictionary pane lists: the dictionary narrowed by its search.
class TermListModel final : public QAbstractListModel {
  public:
    enum Role { phraseRole = Qt::UserRole + 1, canonicalRole, suggestedRole };

    using QAbstractListModel::QAbstractListModel;

    // The given rows of the searched list, which is shared rather than copied.
    void show(std::shared_ptr<const DictionarySearch::Index> terms, std::vector<std::size_t> rows);
    void show(std::vector<DictionaryEntry> entries);
    const DictionaryEntry& entry(int row) const {
        return terms_->entries()[rows_[static_cast<std::size_t>(row)]];
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Editable so the view can open its read-only row editor, where the term can be selected.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    std::shared_ptr<const DictionarySearch::Index> terms_ =
        std::make_shared<DictionarySearch::Index>();
    std::vector<std::size_t> rows_;
};

}  // namespace halvoro
