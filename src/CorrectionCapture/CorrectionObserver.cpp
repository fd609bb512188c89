#include "CorrectionCapture/CorrectionObserver.h"

#include <algorithm>
#include <cstdlib>

#include "CorrectionCapture/CorrectionDiff.h"
#include "Support/Cancellation.h"
#include "Support/Graphemes.h"
#include "Support/Log.h"
#include "Support/Text.h"

namespace halvoro {

namespace {

bool onBoundary(const std::vector<qsizetype>& boundaries, qsizetype offset) {
    return std::binary_search(boundaries.begin(), boundaries.end(), offset);
}

// The first occurrence of `needle` in `haystack` that starts and ends on character
// boundaries; both texts are NFC, so equality there is canonical equivalence.
qsizetype findOnBoundaries(const QString& haystack, const QString& needle) {
    const auto boundaries = Graphemes::boundaries(haystack);
    for (qsizetype from = haystack.indexOf(needle); from >= 0;
         from = haystack.indexOf(needle, from + 1)) {
        if (onBoundary(boundaries, from) && onBoundary(boundaries, from + needle.size())) {
            return from;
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
    return extract(injected, before, after, beforeApp != afterApp);
}

std::optional<CorrectionEvent> CorrectionObserver::extract(const QString& injected,
                                                           const std::optional<QString>& before,
                                                           const std::optional<QString>& after,
                                                           bool appChanged) {
    if (!before || !after || appChanged) {
        return std::nullopt;
    }
    const QString field = Text::nfc(*before);
    const QString edited = Text::nfc(*after);
    const QString typed = Text::nfc(injected);
    if (field == edited) {
        return std::nullopt;
    }
    const qsizetype at = findOnBoundaries(field, typed);
    if (at < 0) {
        return std::nullopt;
    }
    const QString prefix = field.left(at);
    const QString suffix = field.mid(at + typed.size());
    if (!Text::hasCanonicalPrefix(edited, prefix) || !Text::hasCanonicalSuffix(edited, suffix)) {
        return std::nullopt;
    }

    const auto editedBounds = Graphemes::boundaries(edited);
    const qsizetype editedLength = static_cast<qsizetype>(editedBounds.size()) - 1;
    const qsizetype prefixLength = Graphemes::count(prefix);
    const qsizetype suffixLength = Graphemes::count(suffix);
    if (editedLength < prefixLength + suffixLength) {
        return std::nullopt;
    }
    const qsizetype start = editedBounds[static_cast<size_t>(prefixLength)];
    const qsizetype end = editedBounds[static_cast<size_t>(editedLength - suffixLength)];
    const QString middle = edited.sliced(start, end - start);
    if (middle == typed) {
        return std::nullopt;
    }

    const qsizetype typedLength = Graphemes::count(typed);
    const qsizetype delta = std::abs(Graphemes::count(middle) - typedLength);
    const bool plausible = typedLength < 80 ? delta <= 40 : delta <= typedLength / 2;
    if (!plausible) {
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
