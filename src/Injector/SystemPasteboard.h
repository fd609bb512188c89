#pragma once

#include <memory>

#include "Injector/PasteboardSnapshotting.h"

namespace halvoro {

class X11Clipboard;

// The desktop clipboard. The text we place there is marked as a secret so clipboard
// managers do not keep it in their history.
class SystemPasteboard final : public PasteboardSnapshotting {
  public:
    SystemPasteboard();

    std::optional<PasteboardSnapshot> snapshot() override;
    void writeString(const QString& text) override;
    // The clipboard holds one item; only the first item of a snapshot is put back.
    void restore(const PasteboardSnapshot& snapshot) override;
    std::int64_t changeCount() override;
    // The focused application is the X client holding the input focus.
    FetchWatch watchFetches() override;
    Fetch waitForFetch(const FetchWatch& watch, std::chrono::nanoseconds timeout) override;

  private:
    std::shared_ptr<X11Clipboard> clipboard_;  // none without a display
};

}  // namespace halvoro
