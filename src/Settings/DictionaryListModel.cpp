#include "Settings/DictionaryListModel.h"

namespace halvoro {

DictionaryListModel::DictionaryListModel(const std::vector<DictionaryEntry>& entries,
                                         QObject* parent)
    : QAbstractListModel(parent), entries_(entries) {}

int DictionaryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant DictionaryListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const DictionaryEntry& entry = entries_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case idRole:
            return entry.id;
        case Qt::DisplayRole:
        case phraseRole:
            return entry.phrase;
        case canonicalRole:
            return entry.canonical;
        case sourceRole:
            return toRaw(entry.source);
        default:
            return {};
    }
}

QHash<int, QByteArray> DictionaryListModel::roleNames() const {
    return {{idRole, "id"},
            {phraseRole, "phrase"},
            {canonicalRole, "canonical"},
            {sourceRole, "source"}};
}

}  // namespace halvoro
