#pragma once

#include <QString>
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
};

}  // namespace halvoro
