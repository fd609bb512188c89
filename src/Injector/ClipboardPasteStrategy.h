#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "Injector/InjectionStrategy.h"
#include "Injector/PasteboardSnapshotting.h"

namespace halvoro {

// Puts the text on the clipboard, sends the paste shortcut, and puts the previous contents
// back once the focused application has fetched the text, or after `fetchDeadlineNs`,
// unless somebody else wrote to the clipboard meanwhile. Putting them back before the
// application handles the key would paste the user's old clipboard into their document.
// It refuses before touching the clipboard when the front application has no paste key
// or the clipboard could not be saved whole: the user's clipboard is never replaced by
// something we cannot give back. A paste that nobody fetched by the deadline did not
// happen: that is a refusal too, so the chain may try another strategy.
// One paste at a time in the process: a second one would save our text as the user's.
class ClipboardPasteStrategy final : public InjectionStrategy {
  public:
    // Long enough for an application still busy with earlier input (a large browser page
    // under load was seen taking over 3 s for a dozen keys) to reach the paste key; only a
    // paste that goes nowhere waits it out.
    static constexpr std::uint64_t kFetchDeadlineNs = 5'000'000'000;

    // Sends the paste shortcut; false when nothing was sent.
    using KeyPoster = std::function<bool()>;
    // Why the front application cannot take the paste shortcut; none when it can.
    using PasteCheck = std::function<std::optional<QString>()>;

    ClipboardPasteStrategy(std::shared_ptr<PasteboardSnapshotting> pasteboard,
                           std::uint64_t fetchDeadlineNs, KeyPoster keyPoster,
                           PasteCheck pasteCheck = {});

    InjectionStrategyKind kind() const override { return InjectionStrategyKind::clipboardPaste; }
    // None once the paste shortcut went out and the content was fetched; a refusal
    // (clipboard untouched, or put back) otherwise. Cancellation does not shorten the wait
    // for the fetch: the key is out, and the earlier contents must not be what it pastes.
    std::optional<StrategyRefusal> inject(const QString& text, std::stop_token stop) override;

    void restoreIfUnchanged(const std::optional<PasteboardSnapshot>& snapshot,
                            std::int64_t changeCountAfterWrite);

  private:
    std::shared_ptr<PasteboardSnapshotting> pasteboard_;
    std::uint64_t fetchDeadlineNs_;
    KeyPoster keyPoster_;
    PasteCheck pasteCheck_;
};

}  // namespace halvoro
