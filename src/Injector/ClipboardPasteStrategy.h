#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Injector/InjectionStrategy.h"
#include "Injector/PasteboardSnapshotting.h"

namespace halvoro {

// Puts the text on the clipboard, sends the paste shortcut, and after `restoreDelayNs`
// puts the previous contents back unless somebody else wrote to the clipboard meanwhile.
// Keeps no state between calls; the change count is the only guard against other writers.
class ClipboardPasteStrategy final : public InjectionStrategy {
  public:
    static constexpr std::uint64_t kRestoreDelayNs = 150'000'000;

    ClipboardPasteStrategy(std::shared_ptr<PasteboardSnapshotting> pasteboard,
                           std::uint64_t restoreDelayNs, std::function<void()> keyPoster);

    InjectionStrategyKind kind() const override { return InjectionStrategyKind::clipboardPaste; }
    // Always none. Cancellation shortens the restore wait; the restore still runs.
    std::optional<ZemError> inject(const QString& text, std::stop_token stop) override;

    void restoreIfUnchanged(const std::optional<PasteboardSnapshot>& snapshot,
                            std::int64_t changeCountAfterWrite);

  private:
    std::shared_ptr<PasteboardSnapshotting> pasteboard_;
    std::uint64_t restoreDelayNs_;
    std::function<void()> keyPoster_;
};

}  // namespace halvoro
