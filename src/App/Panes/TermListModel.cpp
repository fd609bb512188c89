/*
 * Presents chosen rows of a shared, searched dictionary index as a flat list. show swaps the index
 * and the row numbers together inside one model reset, and entry maps each list row through rows_
 * into the index's entries.
 */
#include "App/Panes/TermListModel.h"

namespace halvoro {

void TermListModel::show(std::shared_ptr<const DictionarySearch::Index> terms,
                         std::vector<std::size_t> rows) {
    beginResetModel();
    // A null index is replaced by an empty one, so entry() and data() always have an index to
    // read.
    terms_ = terms ? std::move(terms) : std::make_shared<DictionarySearch::Index>();
    rows_ = std::move(rows);
    endResetModel();
}

void TermListModel::show(std::vector<DictionaryEntry> entries) {
    auto terms = std::make_shared<DictionarySearch::Index>(std::move(entries));
    // The rows are the new index's matches for an empty query.
    std::vector<std::size_t> rows = terms->matches({});
    show(std::move(terms), std::move(rows));
}

int TermListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant TermListModel::data(const QModelIndex& index, int role) const {
    // Invalid or out-of-range indexes yield an empty variant instead of reading past rows_.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const DictionaryEntry& term = entry(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case canonicalRole:
            return term.canonical;
        case phraseRole:
            return term.phrase;
        case suggestedRole:
            return term.source == DictionaryEntry::Source::suggested;
        default:
            return {};
    }
}

Qt::ItemFlags TermListModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags base = QAbstractListModel::flags(index);
    return index.isValid() ? base | Qt::ItemIsEditable : base;
}

}  // namespace halvoro
