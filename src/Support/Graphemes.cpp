/*
 * Splits text into extended grapheme clusters with ICU to list boundaries, count clusters, split
 * text and take prefixes by clusters or by UTF-16 units. Each call clones a break iterator over
 * the text from a static prototype and closes the UText afterwards; without ICU data the functions
 * fall back to code points. Tally keeps a running count across appended pieces by re-segmenting
 * only the last cluster together with each new piece.
 */
#include "Support/Graphemes.h"

#include "Support/GraphemeBoundaryTest.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>

namespace halvoro::Graphemes {

namespace {

// A character break iterator over `text`, which must outlive it. Iterators are
// cloned from one prototype: creating one from scratch loads rule data every time.
std::unique_ptr<icu::BreakIterator> iteratorOver(QStringView text, UText* utext) {
    UErrorCode status = U_ZERO_ERROR;
    static const std::unique_ptr<icu::BreakIterator> prototype = [] {
        UErrorCode s = U_ZERO_ERROR;
        return std::unique_ptr<icu::BreakIterator>(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), s));
    }();
    if (!prototype) {
        return nullptr;
    }
    std::unique_ptr<icu::BreakIterator> it(prototype->clone());
    // utext_openUChars fills the caller's stack UText, so the caller closes it on every path,
    // including when this returns null.
    utext_openUChars(utext, reinterpret_cast<const UChar*>(text.utf16()), text.size(), &status);
    if (U_FAILURE(status) || !it) {
        return nullptr;
    }
    it->setText(utext, status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    return it;
}

}  // namespace

std::vector<qsizetype> boundaries(QStringView text) {
    // Offset 0 always comes first and text.size() last, so a text of n clusters gives n + 1
    // entries.
    std::vector<qsizetype> result{0};
    if (text.isEmpty()) {
        return result;
    }
    UText utext = UTEXT_INITIALIZER;
    auto it = iteratorOver(text, &utext);
    if (!it) {
        // Without ICU data, fall back to code points so callers still make progress.
        for (qsizetype i = 0; i < text.size();) {
            // A lone high surrogate at the end advances by one unit, so `i` never passes
            // text.size().
            i += (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
            result.push_back(i);
        }
        utext_close(&utext);
        return result;
    }
    it->first();
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next()) {
        result.push_back(b);
    }
    utext_close(&utext);
    return result;
}

bool isBoundary(QStringView text, qsizetype offset) {
    return GraphemeBoundaryTest(text)(offset);
}

// Counted as the iterator goes: a megabyte-long answer would otherwise first fill a vector of
// a million offsets.
qsizetype count(QStringView text) {
    if (text.isEmpty()) {
        return 0;
    }
    UText utext = UTEXT_INITIALIZER;
    auto it = iteratorOver(text, &utext);
    if (!it) {
        utext_close(&utext);
        return static_cast<qsizetype>(boundaries(text).size()) - 1;
    }
    qsizetype clusters = 0;
    it->first();
    while (it->next() != icu::BreakIterator::DONE) {
        ++clusters;
    }
    utext_close(&utext);
    return clusters;
}

void Tally::append(QStringView piece) {
    if (piece.isEmpty()) {
        return;
    }
    if (last_.size() > kMaximumContext) {
        last_.clear();
    }
    QString joined = last_;
    joined += piece;
    const auto b = boundaries(joined);
    // The previous last cluster was already counted, so one is subtracted when it is present. E.g.
    // last_ "e" plus a combining accent gives boundaries {0, 2}: 2 − 1 − 1 adds 0.
    clusters_ += static_cast<qsizetype>(b.size()) - 1 - (last_.isEmpty() ? 0 : 1);
    // Only the final cluster is kept as context, because only it can still grow with the next
    // piece.
    last_ = joined.mid(b[b.size() - 2]);
}

std::vector<QString> split(QStringView text) {
    const auto b = boundaries(text);
    std::vector<QString> clusters;
    clusters.reserve(b.size() - 1);
    for (size_t i = 1; i < b.size(); ++i) {
        clusters.push_back(text.sliced(b[i - 1], b[i] - b[i - 1]).toString());
    }
    return clusters;
}

QString prefix(QStringView text, qsizetype maxClusters) {
    if (maxClusters <= 0) {
        return {};
    }
    const auto b = boundaries(text);
    // Asking for more clusters than the text has returns the whole text.
    const auto index = std::min<size_t>(static_cast<size_t>(maxClusters), b.size() - 1);
    return text.first(b[index]).toString();
}

QString prefixWithinUTF16Units(QStringView text, qsizetype maxUnits) {
    if (text.size() <= maxUnits) {
        return text.toString();
    }
    qsizetype end = 0;
    // The last boundary at or below maxUnits wins, so a cluster that straddles the cut is dropped
    // whole; e.g. "ab" followed by a 2-unit emoji, with maxUnits 3, gives "ab".
    for (qsizetype b : boundaries(text)) {
        if (b > maxUnits) {
            break;
        }
        end = b;
    }
    return text.first(end).toString();
}

}  // namespace halvoro::Graphemes
