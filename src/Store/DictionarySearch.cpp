#include "Store/DictionarySearch.h"

#include <QStringMatcher>
#include <algorithm>
#include <numeric>

#include "Support/Text.h"

namespace halvoro::DictionarySearch {

namespace {

constexpr QChar kSeparator = QChar(QChar::Null);

bool keeps(const DictionaryEntry& entry, const QString& needle) {
    return Text::lowercased(entry.phrase).contains(needle) ||
           Text::lowercased(entry.canonical).contains(needle);
}

}  // namespace

std::vector<DictionaryEntry> filter(const std::vector<DictionaryEntry>& entries,
                                    const QString& query) {
    const QString needle = Text::lowercased(Text::trim(query));
    if (needle.isEmpty()) {
        return entries;
    }
    std::vector<DictionaryEntry> kept;
    for (const DictionaryEntry& entry : entries) {
        if (keeps(entry, needle)) {
            kept.push_back(entry);
        }
    }
    return kept;
}

Index::Index(std::vector<DictionaryEntry> entries) : entries_(std::move(entries)) {
    starts_.reserve(entries_.size());
    for (const DictionaryEntry& entry : entries_) {
        starts_.push_back(keys_.size());
        keys_ += Text::lowercased(entry.phrase);
        keys_ += kSeparator;
        keys_ += Text::lowercased(entry.canonical);
        keys_ += kSeparator;
    }
}

std::vector<std::size_t> Index::matches(const QString& query) const {
    const QString needle = Text::lowercased(Text::trim(query));
    std::vector<std::size_t> found;
    if (needle.isEmpty()) {
        found.resize(entries_.size());
        std::iota(found.begin(), found.end(), std::size_t{0});
        return found;
    }
    if (needle.contains(kSeparator)) {
        // Could match across the separators: compare entry by entry.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (keeps(entries_[i], needle)) {
                found.push_back(i);
            }
        }
        return found;
    }
    const QStringMatcher matcher(needle);
    qsizetype from = 0;
    while ((from = matcher.indexIn(keys_, from)) >= 0) {
        const auto entry = std::upper_bound(starts_.begin(), starts_.end(), from) - 1;
        const auto position = static_cast<std::size_t>(entry - starts_.begin());
        found.push_back(position);
        // Each entry once: go on from the next one's texts.
        from = position + 1 < starts_.size() ? starts_[position + 1] : keys_.size();
    }
    return found;
}

}  // namespace halvoro::DictionarySearch
