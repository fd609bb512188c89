/*
 * Exposes each HistoryRow to a list view by role and marks real rows editable; rowData overrides
 * the VectorListModel hook that supplies one cell of a stored row.
 */
#include "Settings/HistoryListModel.h"

namespace halvoro {

HistoryListModel::HistoryListModel(const std::vector<HistoryRow>& rows, QObject* parent)
    : VectorListModel(rows, parent) {}

QVariant HistoryListModel::rowData(const HistoryRow& row, int role) const {
    switch (role) {
        case idRole:
            return row.id;
        case timeLabelRole:
            return row.timeLabel;
        case appLabelRole:
            return row.appLabel;
        case appBundleIDRole:
            // An absent bundle ID becomes an invalid QVariant, so a view can tell it apart from an
            // empty string.
            return row.appBundleID ? QVariant(*row.appBundleID) : QVariant();
        case languageLabelRole:
            return row.languageLabel;
        case landedRole:
            return row.landed;
        case Qt::DisplayRole:
        case snippetRole:
            // DisplayRole falls through to the snippet, so a plain view shows the kept text or
            // nothing.
            return row.snippet ? QVariant(*row.snippet) : QVariant();
        case wordCountRole:
            // The count is converted to qint64, so the variant's type does not depend on the row
            // field's type.
            return row.wordCount ? QVariant(qint64(*row.wordCount)) : QVariant();
        default:
            return {};
    }
}

QHash<int, QByteArray> HistoryListModel::roleNames() const {
    return {{idRole, "id"},
            {timeLabelRole, "timeLabel"},
            {appLabelRole, "appLabel"},
            {appBundleIDRole, "appBundleID"},
            {languageLabelRole, "languageLabel"},
            {landedRole, "landed"},
            {snippetRole, "snippet"},
            {wordCountRole, "wordCount"}};
}

Qt::ItemFlags HistoryListModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags base = VectorListModel<HistoryRow>::flags(index);
    // The invalid root index keeps the base flags; only real rows gain ItemIsEditable.
    return index.isValid() ? base | Qt::ItemIsEditable : base;
}

}  // namespace halvoro
