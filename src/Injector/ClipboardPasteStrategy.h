#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "Injector/InjectionStrategy.h"
#include "Injector/PasteboardSnapshotting.h"

namespace halvoro {

// Puts the text on the clipboard, sends the paste shortcut once the clipboard is ours, and
// puts the previous contents back once the application has read the text, unless the user
// copied something meanwhile. Putting them back before the application's last read would
// paste the user's old clipboard into their document: a browser reads the clipboard twice
// per paste key and pastes the second answer.
//
// It refuses before touching the clipboard when the front application has no paste key or
// the clipboard could not be saved whole or taken: the user's clipboard is never replaced
// by something we cannot give back. A paste key nobody answered by the deadline (no fetch,
// the clipboard still ours) did not paste: that is a refusal too, so the chain may try
// another strategy. A fetch, or a clipboard that changed hands (a clipboard manager's copy
// may have been pasted), may have pasted: the chain's landing check decides.
//
// One paste at a time in the process, from inject() until settle(): a second one would save
// our text as the user's.
class ClipboardPasteStrategy final : public InjectionStrategy {
  public:
    // Long enough for an application still busy with earlier input (a large browser page
    // under load was seen taking over 3 s for a dozen keys) to reach the paste key; only a
    // paste that goes nowhere waits it out.
    static constexpr std::uint64_t kFetchDeadlineNs = 5'000'000'000;
    // Where the field cannot show the text: the application has read it all once it made no
    // request for it for this long. A browser reads twice per paste key, up to about half a
    // second apart on a busy page; twice that leaves room for a loaded machine.
    static constexpr std::uint64_t kQuietNs = 1'000'000'000;
    // However often the application keeps asking, the user's clipboard comes back this long
    // after its first request.
    static constexpr std::uint64_t kQuietCapNs = 3'000'000'000;
    // After a clipboard manager took our text over, before its copy makes way for the user's
    // content: the application may still be reading it.
    static constexpr std::uint64_t kHandsChangedHoldNs = 1'000'000'000;
    // Before the paste key, a clipboard manager copying our write is given this long after
    // its last fetch to take the clipboard over, and this long in all: its takeover must not
    // fall between the application's reads.
    static constexpr std::uint64_t kCopierQuietNs = 50'000'000;
    static constexpr std::uint64_t kCopierCapNs = 150'000'000;
    // The clipboard's thread decides the restore; a thread held by a hostile requestor
    // decides it later, without the paste waiting longer than this.
    static constexpr std::uint64_t kRestoreWaitNs = 1'000'000'000;

    // Sends the paste shortcut; false when nothing was sent.
    using KeyPoster = std::function<bool()>;
    // Why the front application cannot take the paste shortcut; none when it can.
    using PasteCheck = std::function<std::optional<QString>()>;

    ClipboardPasteStrategy(std::shared_ptr<PasteboardSnapshotting> pasteboard,
                           std::uint64_t fetchDeadlineNs, KeyPoster keyPoster,
                           PasteCheck pasteCheck = {});
    // A paste never settled gives the clipboard back here.
    ~ClipboardPasteStrategy() override;

    InjectionStrategyKind kind() const override { return InjectionStrategyKind::clipboardPaste; }
    // None once the paste shortcut went out and the content was fetched, or the clipboard
    // changed hands, or the quit came while waiting; a refusal (clipboard untouched, or put
    // back) otherwise, also when the cancel came before the shortcut. A cancel after it does
    // not end the wait for the fetch: the paste is under way.
    std::optional<StrategyRefusal> inject(const QString& text, InjectionStop stop) override;
    // The user's displaced clipboard as plain text; none when it held no text.
    std::optional<QString> impostor() const override;
    // Gives the user's clipboard back: at once when the verdict saw our words, otherwise once
    // the application stopped reading ours (or after a short hold when a clipboard manager
    // took it over). The quit ends the wait at once; a cancel does not.
    void settle(const InjectionOutcome& verdict, std::stop_token quit) override;
    // Once settled: whether another client took the clipboard after our write, as the
    // restore found it.
    std::optional<ChangedHands> changedHands() const override;

  private:
    struct Pending {
        std::unique_lock<std::mutex> oneAtATime;
        PasteboardSnapshot snapshot;
        PasteboardSnapshotting::FetchWatch watch;
        PasteboardSnapshotting::Fetch fetch;
        QString text;
    };
    // Puts the user's clipboard back unless they copied something since; waits for the
    // decision at most kRestoreWaitNs, or until the quit, and returns it when it came.
    std::optional<PasteboardSnapshotting::Restored> giveBack(const Pending& paste,
                                                             std::stop_token quit);

    std::shared_ptr<PasteboardSnapshotting> pasteboard_;
    std::uint64_t fetchDeadlineNs_;
    KeyPoster keyPoster_;
    PasteCheck pasteCheck_;
    std::optional<Pending> pending_;  // from an inject() that acted until its settle()
    mutable std::mutex changedHandsMutex_;
    std::optional<ChangedHands> changedHands_;  // from the last settle()
};

}  // namespace halvoro
