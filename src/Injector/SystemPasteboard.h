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
    std::optional<std::int64_t> writeString(const QString& text) override;
    // The focused application is the X client holding the input focus.
    FetchWatch watchFetches(std::int64_t write) override;
    Fetch waitForFetch(const FetchWatch& watch, std::chrono::nanoseconds timeout,
                       std::stop_token stop) override;
    void waitForQuiet(const FetchWatch& watch, std::chrono::nanoseconds quiet,
                      std::chrono::nanoseconds cap, std::stop_token stop) override;
    bool waitForCopier(const FetchWatch& watch, std::chrono::nanoseconds quiet,
                       std::chrono::nanoseconds cap, std::stop_token stop) override;
    // The clipboard holds one item; only the first item of a snapshot is put back.
    void restoreUnlessTaken(const FetchWatch& watch, const PasteboardSnapshot& earlier,
                            const QString& pasted, std::function<void(Restored)> done) override;
    Handover handover(const FetchWatch& watch) override;

  private:
    std::shared_ptr<X11Clipboard> clipboard_;  // none without a display
};

}  // namespace halvoro
