/*
 * Builds the recognition bias terms from dictionary entries. Pointers to the entries are ordered
 * by weight, then by phrase. The canonical spellings are then walked in that order, trimmed, and
 * kept the first time their Text::nfc key appears.
 */
#include "Store/DictionaryTerms.h"

#include <QSet>
#include <algorithm>

#include "Support/Text.h"

namespace halvoro::DictionaryTerms {

namespace {

// Code-point order; UTF-16 unit order differs from it only past the surrogate range.
bool codePointLess(const QString& a, const QString& b) {
    const auto av = a.toUcs4();
    const auto bv = b.toUcs4();
    return std::lexicographical_compare(av.begin(), av.end(), bv.begin(), bv.end());
}

}  // namespace

QStringList terms(const std::vector<DictionaryEntry>& entries) {
    std::vector<const DictionaryEntry*> sorted;
    sorted.reserve(entries.size());
    for (const DictionaryEntry& entry : entries) {
        sorted.push_back(&entry);
    }
    // stable_sort keeps the given order for entries whose weight and phrase both tie.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
        if (a->weight != b->weight) {
            return a->weight > b->weight;
        }
        return codePointLess(a->phrase, b->phrase);
    });
    QStringList emitted;
    QSet<QString> seen;
    for (const DictionaryEntry* entry : sorted) {
        QString term = Text::trim(entry->canonical);
        if (term.isEmpty()) {
            continue;
        }
        // Repeats are judged by the key, but the trimmed spelling itself is emitted, so the entry
        // that sorts first decides the form that is kept.
        const QString key = Text::nfc(term);
        if (seen.contains(key)) {
            continue;
        }
        seen.insert(key);
        emitted.append(std::move(term));
    }
    return emitted;
}

}  // namespace halvoro::DictionaryTerms
