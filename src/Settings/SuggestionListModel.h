#pragma once

#include <vector>

#include "Settings/VectorListModel.h"
#include "Store/SuggestionCandidate.h"

namespace halvoro {

// The rows of SettingsModel::suggestions for a list view.
class SuggestionListModel final : public VectorListModel<SuggestionCandidate> {
  public:
    enum Role {
        originalRole = Qt::UserRole + 1,
        correctedRole,
        countRole,
    };

    SuggestionListModel(const std::vector<SuggestionCandidate>& suggestions, QObject* parent);

    QHash<int, QByteArray> roleNames() const override;
    // Editable so a view can open its read-only row editor, where the texts can be selected.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    QVariant rowData(const SuggestionCandidate& candidate, int role) const override;
};

}  // namespace halvoro
