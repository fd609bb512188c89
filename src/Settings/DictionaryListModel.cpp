/*
 * Exposes each DictionaryEntry to a list view by role and names those roles; rowData overrides the
 * VectorListModel hook that supplies one cell of a stored entry.
 */
#include "Settings/DictionaryListModel.h"

namespace halvoro {

DictionaryListModel::DictionaryListModel(const std::vector<DictionaryEntry>& entries,
                                         QObject* parent)
    : VectorListModel(entries, parent) {}

QVariant DictionaryListModel::rowData(const DictionaryEntry& entry, int role) const {
    switch (role) {
        case idRole:
            return entry.id;
        // DisplayRole falls through to the phrase, so a view that uses no role names still shows
        // the phrase.
        case Qt::DisplayRole:
        case phraseRole:
            return entry.phrase;
        case canonicalRole:
            return entry.canonical;
        case sourceRole:
            return toRaw(entry.source);
        // Any other role, such as EditRole, gets an invalid QVariant.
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
