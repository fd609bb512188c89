/*
 * Searches dictionary entries by case-insensitive substring. filter lowercases every entry on each
 * call; Index lowercases once when built, packs each entry's phrase and canonical as UTF-8 into
 * one byte buffer, and answers a query with memmem over it, mapping each hit back to its entry
 * through starts_. Entries whose texts don't survive a UTF-8 round trip, and queries that hold the
 * separator or don't survive one, use the per-entry comparison instead. Positions come back in
 * entry order either way.
 */
#include "Store/DictionarySearch.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "Support/Text.h"

namespace halvoro::DictionarySearch {

namespace {

// NUL closes each text in keys_, so a byte match never spans two texts unless the needle itself
// holds NUL.
constexpr QChar kSeparator = QChar(QChar::Null);

bool keeps(const DictionaryEntry& entry, const QString& needle) {
    return Text::lowercased(entry.phrase).contains(needle) ||
           Text::lowercased(entry.canonical).contains(needle);
}

}  // namespace

std::vector<DictionaryEntry> filter(const std::vector<DictionaryEntry>& entries,
                                    const QString& query) {
    // Trimmed, then lowercased: a query of only blanks keeps every entry.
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
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Recorded before appending, so starts_ ascends and starts_[i] is entry i's first byte,
        // irregular entries included.
        starts_.push_back(keys_.size());
        const QString phrase = Text::lowercased(entries_[i].phrase);
        const QString canonical = Text::lowercased(entries_[i].canonical);
        const QByteArray phraseBytes = phrase.toUtf8();
        const QByteArray canonicalBytes = canonical.toUtf8();
        // A lone surrogate doesn't come back equal after a UTF-8 round trip, so such an entry is
        // searched with keeps instead.
        if (QString::fromUtf8(phraseBytes) != phrase ||
            QString::fromUtf8(canonicalBytes) != canonical) {
            irregular_.push_back(i);
            // Two separators hold the entry's place, so upper_bound still maps hits to the right
            // entry; no scanned needle holds NUL, so nothing matches here.
            keys_ += QByteArray(2, '\0');
            continue;
        }
        keys_ += phraseBytes;
        keys_ += '\0';
        keys_ += canonicalBytes;
        keys_ += '\0';
    }
}

std::vector<std::size_t> Index::matches(const QString& query) const {
    const QString needle = Text::lowercased(Text::trim(query));
    std::vector<std::size_t> found;
    if (needle.isEmpty()) {
        found.resize(entries_.size());
        // Every position, 0 to n-1, in order.
        std::iota(found.begin(), found.end(), std::size_t{0});
        return found;
    }
    // A needle with the separator could match across texts, and one with a lone surrogate has
    // no exact UTF-8 form: compare entry by entry.
    const QByteArray bytes = needle.toUtf8();
    if (needle.contains(kSeparator) || QString::fromUtf8(bytes) != needle) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (keeps(entries_[i], needle)) {
                found.push_back(i);
            }
        }
        return found;
    }
    const char* const begin = keys_.constData();
    const char* const end = begin + keys_.size();
    qsizetype from = 0;
    for (;;) {
        // Raw byte search; since a valid UTF-8 needle starts on a lead byte, a hit never begins in
        // the middle of another character.
        const void* hit = memmem(begin + from, static_cast<std::size_t>(end - (begin + from)),
                                 bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (hit == nullptr) {
            break;
        }
        from = static_cast<const char*>(hit) - begin;
        // The last start not after the hit owns it: starts {0, 9, 20} and a hit at 12 give
        // upper_bound at 20, one back is entry 1.
        const auto entry = std::upper_bound(starts_.begin(), starts_.end(), from) - 1;
        const auto position = static_cast<std::size_t>(entry - starts_.begin());
        found.push_back(position);
        // Each entry once: go on from the next one's texts.
        from = position + 1 < starts_.size() ? starts_[position + 1] : keys_.size();
        // Past the last entry nothing remains to scan.
        if (from >= keys_.size()) {
            break;
        }
    }
    // Scan hits ascend because the search only moves forward, and irregular_ ascends too, so one
    // merge restores entry order.
    if (!irregular_.empty()) {
        const std::size_t scanned = found.size();
        for (std::size_t i : irregular_) {
            if (keeps(entries_[i], needle)) {
                found.push_back(i);
            }
        }
        std::inplace_merge(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(scanned),
                           found.end());
    }
    return found;
}

}  // namespace halvoro::DictionarySearch
