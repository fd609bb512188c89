#include "Injector/ClipboardPasteStrategy.h"

#include "Support/Cancellation.h"
#include "Support/Log.h"

namespace halvoro {

ClipboardPasteStrategy::ClipboardPasteStrategy(std::shared_ptr<PasteboardSnapshotting> pasteboard,
                                               std::uint64_t restoreDelayNs,
                                               std::function<void()> keyPoster)
    : pasteboard_(std::move(pasteboard)),
      restoreDelayNs_(restoreDelayNs),
      keyPoster_(std::move(keyPoster)) {}

std::optional<ZemError> ClipboardPasteStrategy::inject(const QString& text, std::stop_token stop) {
    const std::optional<PasteboardSnapshot> snapshot = pasteboard_->snapshot();
    if (!snapshot) {
        qCCritical(Log::injector())
            << "pasteboard snapshot failed — cannot restore; our text may remain on the clipboard";
    }
    pasteboard_->writeString(text);
    const std::int64_t changeCountAfterWrite = pasteboard_->changeCount();
    keyPoster_();
    cancellableSleep(stop, restoreDelayNs_);
    restoreIfUnchanged(snapshot, changeCountAfterWrite);
    return std::nullopt;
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
