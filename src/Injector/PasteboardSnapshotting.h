#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

#include "Injector/PasteboardSnapshot.h"

namespace halvoro {

// The system clipboard as the paste strategy needs it. Calls may come from any thread.
class PasteboardSnapshotting {
  public:
    virtual ~PasteboardSnapshotting() = default;

    // None when the clipboard could not be read at all.
    virtual std::optional<PasteboardSnapshot> snapshot() = 0;
    virtual void writeString(const QString& text) = 0;
    virtual void restore(const PasteboardSnapshot& snapshot) = 0;
    // Moves on every write to the clipboard, ours included.
    virtual std::int64_t changeCount() = 0;

    // Where fetches of what we wrote last are counted from: taken right before the paste
    // key goes out, so that a clipboard manager copying it at once is not taken for the
    // application the key was sent to.
    struct FetchWatch {
        std::uint64_t mark = 0;
        std::int64_t changeCount = 0;
        std::uint64_t application = 0;  // the focused application; 0 for any
    };
    enum class Fetch {
        // The focused application took the content, whole.
        byApplication,
        // Only another application did (the focused one could not be told apart from it).
        byAnother,
        none,
    };
    virtual FetchWatch watchFetches() = 0;
    // Waits until the focused application has fetched the content written last, or
    // `timeout` has passed, and says who fetched it meanwhile.
    virtual Fetch waitForFetch(const FetchWatch& watch, std::chrono::nanoseconds timeout) = 0;
};

}  // namespace halvoro
