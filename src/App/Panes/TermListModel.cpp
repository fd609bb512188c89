#include "App/Panes/TermListModel.h"

namespace halvoro {

void TermListModel::show(std::vector<DictionaryEntry> entries) {
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int TermListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant TermListModel::data(const QModelIndex& index, int role) const {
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
