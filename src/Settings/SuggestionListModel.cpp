#include "Settings/SuggestionListModel.h"

namespace halvoro {

SuggestionListModel::SuggestionListModel(const std::vector<SuggestionCandidate>& suggestions,
                                         QObject* parent)
    : QAbstractListModel(parent), suggestions_(suggestions) {}

int SuggestionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(suggestions_.size());
}

QVariant SuggestionListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const SuggestionCandidate& candidate = suggestions_[static_cast<std::size_t>(index.row())];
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

}  // namespace halvoro
