#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <vector>

#include "Store/DictionaryEntry.h"

// The dictionary pane's search.
namespace halvoro::DictionarySearch {

// Entries whose lowercased phrase or canonical contains the trimmed, lowercased query, in
// input order; every entry for a blank query.
std::vector<DictionaryEntry> filter(const std::vector<DictionaryEntry>& entries,
                                    const QString& query);

// The same search over a list whose texts are lowercased once, when the index is built (on
// any thread), so that a keystroke only scans one text and costs no case mapping per entry.
class Index {
  public:
    Index() = default;
    explicit Index(std::vector<DictionaryEntry> entries);

    const std::vector<DictionaryEntry>& entries() const { return entries_; }
    // The positions in entries() of what `filter` keeps for `query`, in order.
    std::vector<std::size_t> matches(const QString& query) const;

  private:
    std::vector<DictionaryEntry> entries_;
    // Each entry's lowercased phrase and canonical in UTF-8, each followed by a separator no
    // query holds (see matches), so a match never runs from one text into the next. In UTF-8
    // a text contains another exactly when its bytes do, and bytes are searched fastest.
    QByteArray keys_;
    std::vector<qsizetype> starts_;  // where each entry's texts begin in keys_
    // Entries with a lone surrogate, which UTF-8 cannot hold exactly: compared one by one.
    std::vector<std::size_t> irregular_;
};

}  // namespace halvoro::DictionarySearch
