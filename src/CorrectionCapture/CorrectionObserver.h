#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

#include "CorrectionCapture/CorrectionEvent.h"
#include "Injector/AXValueReading.h"

namespace halvoro {

// Watches the focused field after a dictation landed and extracts the user's edit of the
// typed text. Immutable; `observe` runs on the capture thread and blocks it through its
// waits, which end early when `stop` is requested.
class CorrectionObserver {
  public:
    // Above this many comparison cells (tokens of the typed text times tokens of its edit)
    // the capture is skipped: a few thousand words each way, far beyond a dictation.
    static constexpr std::size_t maxDiffCells = 4'000'000;

    CorrectionObserver(std::shared_ptr<const AXValueReading> reader, std::int64_t pollCount,
                       std::uint64_t pollIntervalNs);

    std::optional<CorrectionEvent> observe(const QString& injected, std::stop_token stop) const;

    // Linear in the lengths of the field's two values; a requested stop ends it early
    // without a result.
    static std::optional<CorrectionEvent> extract(const QString& injected,
                                                  const std::optional<QString>& before,
                                                  const std::optional<QString>& after,
                                                  bool appChanged, std::stop_token stop = {});

  private:
    std::shared_ptr<const AXValueReading> reader_;
    std::int64_t pollCount_;
    std::uint64_t pollIntervalNs_;
};

}  // namespace halvoro
