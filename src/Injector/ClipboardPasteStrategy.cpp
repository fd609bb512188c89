#include "Injector/ClipboardPasteStrategy.h"

#include "Support/Log.h"

namespace halvoro {

namespace {

// The process has one clipboard.
std::mutex& pasteMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

ClipboardPasteStrategy::ClipboardPasteStrategy(std::shared_ptr<PasteboardSnapshotting> pasteboard,
                                               std::uint64_t fetchDeadlineNs, KeyPoster keyPoster,
                                               PasteCheck pasteCheck)
    : pasteboard_(std::move(pasteboard)),
      fetchDeadlineNs_(fetchDeadlineNs),
      keyPoster_(std::move(keyPoster)),
      pasteCheck_(std::move(pasteCheck)) {}

std::optional<StrategyRefusal> ClipboardPasteStrategy::inject(const QString& text,
                                                              std::stop_token) {
    if (pasteCheck_) {
        if (auto why = pasteCheck_()) {
            return strategyRefusal(*why);
        }
    }
    const std::lock_guard oneAtATime(pasteMutex());
    const std::optional<PasteboardSnapshot> snapshot = pasteboard_->snapshot();
    if (!snapshot) {
        qCCritical(Log::injector())
            << "pasteboard snapshot incomplete — not pasting, the clipboard stays as it is";
        return strategyRefusal(QStringLiteral("the clipboard could not be saved whole"));
    }
    pasteboard_->writeString(text);
    const std::int64_t changeCountAfterWrite = pasteboard_->changeCount();
    const PasteboardSnapshotting::FetchWatch watch = pasteboard_->watchFetches();
    if (!keyPoster_()) {
        restoreIfUnchanged(snapshot, changeCountAfterWrite);
        return strategyRefusal(QStringLiteral("the paste shortcut could not be sent"));
    }
    const auto fetch = pasteboard_->waitForFetch(watch, std::chrono::nanoseconds(fetchDeadlineNs_));
    restoreIfUnchanged(snapshot, changeCountAfterWrite);
    switch (fetch) {
        case PasteboardSnapshotting::Fetch::byApplication:
            return std::nullopt;
        case PasteboardSnapshotting::Fetch::byAnother:
            // Perhaps the application itself, seen under another name: the paste may have
            // happened, and another strategy could insert the text twice.
            qCInfo(Log::injector())
                << "pasted text fetched, but not by the focused application — counting the "
                   "paste as made";
            return std::nullopt;
        case PasteboardSnapshotting::Fetch::none:
            break;
    }
    qCCritical(Log::injector()).noquote()
        << QStringLiteral("nobody fetched the pasted text within %1 ms — clipboard put back")
               .arg(fetchDeadlineNs_ / 1'000'000);
    return strategyRefusal(
        QStringLiteral("the application did not fetch the pasted text within %1 ms")
            .arg(fetchDeadlineNs_ / 1'000'000));
}

void ClipboardPasteStrategy::restoreIfUnchanged(const std::optional<PasteboardSnapshot>& snapshot,
                                                std::int64_t changeCountAfterWrite) {
    if (!snapshot) {
        return;
    }
    if (pasteboard_->changeCount() == changeCountAfterWrite) {
        pasteboard_->restore(*snapshot);
        return;
    }
    qCInfo(Log::injector())
        << "clipboard changed after our paste — skipping restore to preserve the newer content";
}

}  // namespace halvoro
