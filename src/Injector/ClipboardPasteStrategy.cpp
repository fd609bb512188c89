/*
 * Pastes text by saving the whole clipboard, writing the text to it, sending the paste shortcut
 * and waiting for a client to fetch it. Once the chain's verdict arrives, it puts the earlier
 * content back. When inject acts, it parks the process-wide paste lock, the snapshot, the fetch
 * watch and the text in pending_, so no other paste in the process can start until settle (or the
 * destructor) gives the clipboard back and resets it. Every path that refuses after writing gives
 * the clipboard back before returning. settle also records, under its own mutex, who took the
 * clipboard over, which changedHands then hands to the caller.
 */
#include "Injector/ClipboardPasteStrategy.h"

#include <condition_variable>

#include "Support/Cancellation.h"
#include "Support/Log.h"

namespace halvoro {

namespace {

using Fetch = PasteboardSnapshotting::Fetch;
using Restored = PasteboardSnapshotting::Restored;

// The process has one clipboard.
std::mutex& pasteMutex() {
    // A function-local static, so every strategy instance shares the one lock; inject moves its
    // hold into Pending so the lock outlives the call.
    static std::mutex mutex;
    return mutex;
}

// Said once the restore was decided, on whichever thread decided it.
void logRestore(Restored restored) {
    // Each decided case logs at info level and returns; only failed falls out of the switch to the
    // critical message.
    switch (restored) {
        case Restored::putBack:
            qCInfo(Log::injector()) << "clipboard put back";
            return;
        case Restored::putBackOverCopy:
            qCInfo(Log::injector())
                << "clipboard put back over a manager's copy of the pasted text";
            return;
        case Restored::takenByFocused:
            qCInfo(Log::injector()) << "clipboard changed after our paste — the application "
                                       "copied; leaving the newer content";
            return;
        case Restored::takenWithOther:
            qCInfo(Log::injector())
                << "clipboard changed after our paste — leaving the newer content";
            return;
        case Restored::takenUnreadable:
            qCInfo(Log::injector()) << "clipboard changed after our paste to content that "
                                       "cannot be read — leaving it";
            return;
        case Restored::emptied:
            qCInfo(Log::injector()) << "clipboard emptied after our paste — leaving it empty";
            return;
        case Restored::failed:
            break;
    }
    qCCritical(Log::injector())
        << "clipboard could not be put back — the pasted text may remain on it";
}

// Reads only the first item of the earlier clipboard: the UTF-8 formats are tried in the listed
// order, then STRING decoded as Latin-1. An empty snapshot, or an item with none of these formats,
// yields none.
std::optional<QString> textOf(const PasteboardSnapshot& snapshot) {
    if (snapshot.items.empty()) {
        return std::nullopt;
    }
    const auto& item = snapshot.items.front();
    for (const char* format : {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain"}) {
        if (const auto found = item.find(QLatin1String(format)); found != item.end()) {
            return QString::fromUtf8(found->second);
        }
    }
    if (const auto found = item.find(QStringLiteral("STRING")); found != item.end()) {
        return QString::fromLatin1(found->second);
    }
    return std::nullopt;
}

// Who held the clipboard when the restore was decided, after another client took it; none
// when it came back to us or the decision is unknown.
std::optional<ChangedHands::Owner> newOwner(Restored restored,
                                            const std::optional<QString>& ownerText) {
    using Owner = ChangedHands::Owner;
    // putBack and failed give none (the clipboard came back to us, or the outcome is unknown), so
    // settle records no change of hands for them.
    switch (restored) {
        case Restored::takenByFocused:
            return Owner::focused;
        case Restored::emptied:
            return Owner::nobody;
        case Restored::putBackOverCopy:
            return Owner::ourText;
        case Restored::takenWithOther:
            // Without a text read, a later write of ours.
            return ownerText ? Owner::otherText : Owner::unreadable;
        case Restored::takenUnreadable:
            return Owner::unreadable;
        case Restored::putBack:
        case Restored::failed:
            break;
    }
    return std::nullopt;
}

}  // namespace

ClipboardPasteStrategy::ClipboardPasteStrategy(std::shared_ptr<PasteboardSnapshotting> pasteboard,
                                               std::uint64_t fetchDeadlineNs, KeyPoster keyPoster,
                                               PasteCheck pasteCheck)
    : pasteboard_(std::move(pasteboard)),
      fetchDeadlineNs_(fetchDeadlineNs),
      keyPoster_(std::move(keyPoster)),
      pasteCheck_(std::move(pasteCheck)) {}

// A paste that acted but never heard a verdict still gives the clipboard back; a default stop
// token is never stopped, so only kRestoreWaitNs bounds the wait.
ClipboardPasteStrategy::~ClipboardPasteStrategy() {
    if (pending_) {
        giveBack(*pending_, {});
    }
}

std::optional<StrategyRefusal> ClipboardPasteStrategy::inject(const QString& text,
                                                              InjectionStop stop) {
    // Checked before the lock is taken, so a refused paste never waits behind another one in
    // flight.
    if (pasteCheck_) {
        if (auto why = pasteCheck_()) {
            return strategyRefusal(*why);
        }
    }
    // Held through the snapshot, write and fetch wait. Once moved into Pending, it stays held
    // until settle resets pending_, or until the local paste is destroyed when a refusal returns.
    std::unique_lock oneAtATime(pasteMutex());
    const std::optional<PasteboardSnapshot> snapshot = pasteboard_->snapshot();
    if (!snapshot) {
        qCCritical(Log::injector())
            << "pasteboard snapshot incomplete — not pasting, the clipboard stays as it is";
        return strategyRefusal(QStringLiteral("the clipboard could not be saved whole"));
    }
    // The returned value names this write for watchFetches; without it the call refuses before any
    // key is sent.
    const std::optional<std::int64_t> write = pasteboard_->writeString(text);
    if (!write) {
        qCCritical(Log::injector())
            << "the clipboard did not take the pasted text — not pasting, the clipboard stays "
               "as it is";
        return strategyRefusal(QStringLiteral("the clipboard did not take the text"));
    }
    Pending paste{std::move(oneAtATime), *snapshot, pasteboard_->watchFetches(*write), Fetch::none,
                  text};
    // A manager taking the write over is only logged: the shortcut still goes out and pastes the
    // manager's copy. The wait is bounded by the quiet and cap times and ends on cancel.
    if (pasteboard_->waitForCopier(paste.watch, std::chrono::nanoseconds(kCopierQuietNs),
                                   std::chrono::nanoseconds(kCopierCapNs), stop.cancel)) {
        qCInfo(Log::injector())
            << "a clipboard manager took our write over before the paste shortcut — pasting "
               "its copy";
    }
    // Cancellation is honoured only up to here; once the shortcut is sent, the waits below observe
    // quit alone.
    if (stop.cancel.stop_requested()) {
        giveBack(paste, stop.quit);
        return strategyRefusal(QStringLiteral("cancelled before the paste shortcut"));
    }
    if (!keyPoster_()) {
        giveBack(paste, stop.quit);
        return strategyRefusal(QStringLiteral("the paste shortcut could not be sent"));
    }
    // Waits up to fetchDeadlineNs_. Every fetch kind but none counts as a paste made and keeps it
    // pending for settle.
    paste.fetch = pasteboard_->waitForFetch(paste.watch, std::chrono::nanoseconds(fetchDeadlineNs_),
                                            stop.quit);
    switch (paste.fetch) {
        case Fetch::byApplication:
            break;
        case Fetch::byAnother:
            // Perhaps the application itself, seen under another name: the paste may have
            // happened, and another strategy could insert the text twice.
            qCInfo(Log::injector())
                << "pasted text fetched, but not by the focused application — counting the "
                   "paste as made";
            break;
        case Fetch::handsChanged:
            qCInfo(Log::injector())
                << "clipboard changed hands after our write — counting the paste as made";
            break;
        case Fetch::none:
            if (stop.quit.stop_requested()) {
                break;  // the key is out: the paste may still happen
            }
            qCCritical(Log::injector()).noquote()
                << QStringLiteral("nobody fetched the pasted text within %1 ms")
                       .arg(fetchDeadlineNs_ / 1'000'000);
            giveBack(paste, stop.quit);
            return strategyRefusal(
                QStringLiteral("the application did not fetch the pasted text within %1 ms")
                    .arg(fetchDeadlineNs_ / 1'000'000));
    }
    pending_.emplace(std::move(paste));
    return std::nullopt;
}

// The user's earlier clipboard text, the content a paste may have put in the field instead of
// ours; none once settle has cleared pending_.
std::optional<QString> ClipboardPasteStrategy::impostor() const {
    return pending_ ? textOf(pending_->snapshot) : std::nullopt;
}

void ClipboardPasteStrategy::settle(const InjectionOutcome& verdict, std::stop_token quit) {
    {
        // Cleared first, so a verdict on this paste never reports a change of hands left over from
        // an earlier one.
        std::lock_guard lock(changedHandsMutex_);
        changedHands_.reset();
    }
    if (!pending_) {
        return;
    }
    // On any verdict but success the application may still be reading. After its own fetch, the
    // restore waits for the watch to go quiet (kQuietNs, capped at kQuietCapNs); otherwise it
    // waits a fixed kHandsChangedHoldNs. Quit ends either wait early.
    if (!verdict.isSucceeded()) {
        if (pending_->fetch == Fetch::byApplication) {
            pasteboard_->waitForQuiet(pending_->watch, std::chrono::nanoseconds(kQuietNs),
                                      std::chrono::nanoseconds(kQuietCapNs), quit);
        } else {
            cancellableSleep(quit, kHandsChangedHoldNs);
        }
    }
    const std::optional<Restored> restored = giveBack(*pending_, quit);
    if (restored) {
        PasteboardSnapshotting::Handover handover = pasteboard_->handover(pending_->watch);
        const std::optional<ChangedHands::Owner> owner = newOwner(*restored, handover.ownerText);
        // Recorded only when the restore was decided, the new owner is known and a change time
        // exists; otherwise changedHands stays empty.
        if (owner && handover.changedAt) {
            std::lock_guard lock(changedHandsMutex_);
            changedHands_ = ChangedHands{*owner, std::move(handover.ownerText), *handover.changedAt,
                                         handover.fetched, handover.lastFocusedFetch};
        }
    }
    // Destroying Pending releases the paste lock, letting the next paste in the process start.
    pending_.reset();
}

std::optional<ChangedHands> ClipboardPasteStrategy::changedHands() const {
    // Read under the same mutex that settle writes it under.
    std::lock_guard lock(changedHandsMutex_);
    return changedHands_;
}

std::optional<PasteboardSnapshotting::Restored> ClipboardPasteStrategy::giveBack(
    const Pending& paste, std::stop_token quit) {
    // The decision is the clipboard thread's; it is waited for a moment, so that the chain
    // returns with the clipboard settled, but never for a thread held by someone else.
    struct Decision {
        std::mutex mutex;
        std::condition_variable_any made;
        std::optional<Restored> restored;
    };
    // Shared with the callback, which may run on the clipboard thread after this wait timed out
    // and giveBack returned.
    auto decision = std::make_shared<Decision>();
    pasteboard_->restoreUnlessTaken(paste.watch, paste.snapshot, paste.text,
                                    [decision](Restored restored) {
                                        logRestore(restored);
                                        {
                                            std::lock_guard lock(decision->mutex);
                                            decision->restored = restored;
                                        }
                                        decision->made.notify_all();
                                    });
    std::unique_lock lock(decision->mutex);
    // Returns when the decision arrives, when quit is requested, or after kRestoreWaitNs. The last
    // two leave restored empty, and settle then records no change of hands.
    decision->made.wait_for(lock, quit, std::chrono::nanoseconds(kRestoreWaitNs),
                            [&] { return decision->restored.has_value(); });
    return decision->restored;
}

}  // namespace halvoro
