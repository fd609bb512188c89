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
// It refuses before touching the clipboard when the front application has no paste key
// or the clipboard could not be saved whole: the user's clipboard is never replaced by
// something we cannot give back.
// Keeps no state between calls; the change count is the only guard against other writers.
class ClipboardPasteStrategy final : public InjectionStrategy {
  public:
    static constexpr std::uint64_t kRestoreDelayNs = 150'000'000;

    // Sends the paste shortcut; false when nothing was sent.
    using KeyPoster = std::function<bool()>;
    // Why the front application cannot take the paste shortcut; none when it can.
    using PasteCheck = std::function<std::optional<QString>()>;

    ClipboardPasteStrategy(std::shared_ptr<PasteboardSnapshotting> pasteboard,
                           std::uint64_t restoreDelayNs, KeyPoster keyPoster,
                           PasteCheck pasteCheck = {});

    InjectionStrategyKind kind() const override { return InjectionStrategyKind::clipboardPaste; }
    // None once the paste shortcut went out; a refusal (clipboard untouched, or put back at
    // once) otherwise. Cancellation shortens the restore wait; the restore still runs.
    std::optional<StrategyRefusal> inject(const QString& text, std::stop_token stop) override;

    void restoreIfUnchanged(const std::optional<PasteboardSnapshot>& snapshot,
                            std::int64_t changeCountAfterWrite);

  private:
    std::shared_ptr<PasteboardSnapshotting> pasteboard_;
    std::uint64_t restoreDelayNs_;
    KeyPoster keyPoster_;
    PasteCheck pasteCheck_;
};

}  // namespace halvoro
