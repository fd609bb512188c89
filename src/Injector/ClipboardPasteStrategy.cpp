#include "Injector/ClipboardPasteStrategy.h"

#include "Support/Cancellation.h"
#include "Support/Log.h"

namespace halvoro {

ClipboardPasteStrategy::ClipboardPasteStrategy(std::shared_ptr<PasteboardSnapshotting> pasteboard,
                                               std::uint64_t restoreDelayNs, KeyPoster keyPoster,
                                               PasteCheck pasteCheck)
    : pasteboard_(std::move(pasteboard)),
      restoreDelayNs_(restoreDelayNs),
      keyPoster_(std::move(keyPoster)),
      pasteCheck_(std::move(pasteCheck)) {}

std::optional<StrategyRefusal> ClipboardPasteStrategy::inject(const QString& text,
                                                              std::stop_token stop) {
    if (pasteCheck_) {
        if (auto why = pasteCheck_()) {
            return strategyRefusal(*why);
        }
    }
    const std::optional<PasteboardSnapshot> snapshot = pasteboard_->snapshot();
    if (!snapshot) {
        qCCritical(Log::injector())
            << "pasteboard snapshot incomplete — not pasting, the clipboard stays as it is";
        return strategyRefusal(QStringLiteral("the clipboard could not be saved whole"));
    }
    pasteboard_->writeString(text);
    const std::int64_t changeCountAfterWrite = pasteboard_->changeCount();
    if (!keyPoster_()) {
        restoreIfUnchanged(snapshot, changeCountAfterWrite);
        return strategyRefusal(QStringLiteral("the paste shortcut could not be sent"));
    }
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
