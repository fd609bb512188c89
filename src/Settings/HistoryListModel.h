#pragma once

#include <vector>

#include "Settings/HistoryRow.h"
#include "Settings/VectorListModel.h"

namespace halvoro {

// The rows of HistoryModel::rows for a list view.
class HistoryListModel final : public VectorListModel<HistoryRow> {
  public:
    enum Role {
        idRole = Qt::UserRole + 1,
        timeLabelRole,
        appLabelRole,
        appBundleIDRole,
        languageLabelRole,
        landedRole,
        snippetRole,  // an invalid QVariant when the text was not kept
        wordCountRole,
    };

    HistoryListModel(const std::vector<HistoryRow>& rows, QObject* parent);

    QHash<int, QByteArray> roleNames() const override;
    // Editable so a view can open its read-only row editor, where the text can be selected.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    QVariant rowData(const HistoryRow& row, int role) const override;
};

}  // namespace halvoro
