#include "CorrectionCapture/CorrectionObserver.h"

#include <algorithm>
#include <cstdlib>

#include "CorrectionCapture/CorrectionDiff.h"
#include "Support/Cancellation.h"
#include "Support/GraphemeBoundaryTest.h"
#include "Support/Graphemes.h"
#include "Support/Log.h"
#include "Support/Text.h"

namespace halvoro {

namespace {

// How much of a long scan runs between two looks at the stop token.
constexpr qsizetype kStopCheckInterval = 1 << 16;

// The first occurrence of `needle` in `haystack` that starts and ends between two of the
// haystack's clusters, in time linear in both lengths (Knuth-Morris-Pratt); -1 when there
// is none or `stop` was requested.
qsizetype findOnBoundaries(QStringView haystack, QStringView needle,
                           const GraphemeBoundaryTest& onBoundary, const std::stop_token& stop) {
    const qsizetype m = needle.size();
    if (m == 0) {
        return 0;
    }
    if (m > haystack.size()) {
        return -1;
    }
    std::vector<qsizetype> border(static_cast<size_t>(m), 0);
    for (qsizetype i = 1, k = 0; i < m; ++i) {
        while (k > 0 && needle[i] != needle[k]) {
            k = border[static_cast<size_t>(k - 1)];
        }
        if (needle[i] == needle[k]) {
            ++k;
        }
        border[static_cast<size_t>(i)] = k;
    }
    for (qsizetype i = 0, k = 0; i < haystack.size(); ++i) {
        if (i % kStopCheckInterval == 0 && stop.stop_requested()) {
            return -1;
        }
        while (k > 0 && haystack[i] != needle[k]) {
            k = border[static_cast<size_t>(k - 1)];
        }
        if (haystack[i] == needle[k]) {
            ++k;
        }
        if (k == m) {
            const qsizetype from = i + 1 - m;
            if (onBoundary(from) && onBoundary(i + 1)) {
                return from;
            }
            k = border[static_cast<size_t>(k - 1)];
        }
    }
    return -1;
}

}  // namespace

CorrectionObserver::CorrectionObserver(std::shared_ptr<const AXValueReading> reader,
                                       std::int64_t pollCount, std::uint64_t pollIntervalNs)
    : reader_(std::move(reader)),
      pollCount_(std::max<std::int64_t>(pollCount, 0)),
      pollIntervalNs_(pollIntervalNs) {}

std::optional<CorrectionEvent> CorrectionObserver::observe(const QString& injected,
                                                           std::stop_token stop) const {
    if (injected.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<QString> before = reader_->focusedValue();
    const std::optional<QString> beforeApp = reader_->frontmostBundleID();
    for (std::int64_t i = 0; i < pollCount_; ++i) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        if (pollIntervalNs_ > 0 && !cancellableSleep(stop, pollIntervalNs_)) {
            return std::nullopt;
        }
    }
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    const std::optional<QString> after = reader_->focusedValue();
    const std::optional<QString> afterApp = reader_->frontmostBundleID();
    return extract(injected, before, after, beforeApp != afterApp, stop);
}

std::optional<CorrectionEvent> CorrectionObserver::extract(const QString& injected,
                                                           const std::optional<QString>& before,
                                                           const std::optional<QString>& after,
                                                           bool appChanged, std::stop_token stop) {
    if (!before || !after || appChanged) {
        return std::nullopt;
    }
    // The field may be a whole document: every step below is linear in its length and the
    // stop token is looked at between the steps and during the search.
    const QString field = Text::nfc(*before);
    const QString edited = Text::nfc(*after);
    const QString typed = Text::nfc(injected);
    if (stop.stop_requested() || field == edited) {
        return std::nullopt;
    }
    const qsizetype at = findOnBoundaries(field, typed, GraphemeBoundaryTest(field), stop);
    if (at < 0) {
        return std::nullopt;
    }
    // Both texts are normalised and the prefix and suffix are runs of whole clusters, so
    // canonical equivalence is plain equality at the matching cluster boundary of `edited`.
    const QStringView prefix = QStringView(field).first(at);
    const QStringView suffix = QStringView(field).sliced(at + typed.size());
    if (!edited.startsWith(prefix) || !edited.endsWith(suffix)) {
        return std::nullopt;
    }
    const qsizetype start = prefix.size();
    const qsizetype end = edited.size() - suffix.size();
    const GraphemeBoundaryTest editedBoundary(edited);
    if (end < start || !editedBoundary(start) || !editedBoundary(end)) {
        return std::nullopt;
    }
    const QString middle = edited.sliced(start, end - start);
    if (middle == typed) {
        return std::nullopt;
    }

    const qsizetype typedLength = Graphemes::count(typed);
    const qsizetype delta = std::abs(Graphemes::count(middle) - typedLength);
    const bool plausible = typedLength < 80 ? delta <= 40 : delta <= typedLength / 2;
    if (!plausible || stop.stop_requested()) {
        return std::nullopt;
    }
    const std::size_t cells = CorrectionDiff::tableSize(injected, middle);
    if (cells > maxDiffCells) {
        qCInfo(Log::store(), "correction capture: edit too large to compare (%zu cells) — skipped",
               cells);
        return std::nullopt;
    }
    return CorrectionEvent{injected, middle};
}

}  // namespace halvoro
