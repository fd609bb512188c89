#pragma once

#include <vector>

#include "Settings/VectorListModel.h"
#include "Store/DictionaryEntry.h"

namespace halvoro {

// The rows of SettingsModel::dictionaryEntries for a list view.
class DictionaryListModel final : public VectorListModel<DictionaryEntry> {
  public:
    enum Role {
        idRole = Qt::UserRole + 1,
        phraseRole,
        canonicalRole,
        sourceRole,  // the raw value, "manual" or "suggested"
    };

    DictionaryListModel(const std::vector<DictionaryEntry>& entries, QObject* parent);

    QHash<int, QByteArray> roleNames() const override;

  private:
    QVariant rowData(const DictionaryEntry& entry, int role) const override;
};

}  // namespace halvoro
