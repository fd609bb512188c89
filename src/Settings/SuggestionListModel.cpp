#include "Settings/SuggestionListModel.h"

namespace halvoro {

SuggestionListModel::SuggestionListModel(const std::vector<SuggestionCandidate>& suggestions,
                                         QObject* parent)
    : VectorListModel(suggestions, parent) {}

// Display and original roles share the original text, so a plain view shows the misheard phrase.
QVariant SuggestionListModel::rowData(const SuggestionCandidate& candidate, int role) const {
    switch (role) {
        case Qt::DisplayRole:
        case originalRole:
            return candidate.original;
        case correctedRole:
            return candidate.corrected;
        case countRole:
            return qint64(candidate.count);
        default:
            return {};
    }
}

QHash<int, QByteArray> SuggestionListModel::roleNames() const {
    return {{originalRole, "original"}, {correctedRole, "corrected"}, {countRole, "count"}};
}

// Only real rows become editable; the invalid root index keeps the base flags.
Qt::ItemFlags SuggestionListModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags base = VectorListModel<SuggestionCandidate>::flags(index);
    return index.isValid() ? base | Qt::ItemIsEditable : base;
}

}  // namespace halvoro
