#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace halvoro {

// What a paste learned, once it settled, of a clipboard that another client took after our
// write: a user's copy, an application copying on its own, or a clipboard manager taking
// our text over. The application may have read ours, the new owner's, or both.
struct ChangedHands {
    using Clock = std::chrono::steady_clock;
    enum class Owner {
        focused,     // the application pasted into
        nobody,      // the clipboard was emptied
        ourText,     // another client, holding our text (as it was, trimmed or folded)
        otherText,   // another client, holding a text that is not ours
        unreadable,  // another client whose text could not be read
    };
    Owner owner = Owner::unreadable;
    // The new owner's text, where it was read.
    std::optional<QString> ownerText;
    Clock::time_point changedAt;
    // Whether any client fetched our text before the change, and when the focused
    // application last did.
    bool fetchedBefore = false;
    std::optional<Clock::time_point> focusedLastFetch;

    bool operator==(const ChangedHands&) const = default;
};

}  // namespace halvoro
