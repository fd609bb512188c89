/*
 * Follows focus events per bus name: update() drains the connection's signals, where a
 * StateChanged "focused" signal remembers or forgets an object and a NameOwnerChanged to no owner
 * drops the name. Each name keeps one path with a sequence number, and the map is bounded by
 * evicting the lowest sequence. A new connection generation wipes the map and the unreadable mark.
 * The single unreadable mark holds only while pid, window and the count of focus events are
 * unchanged and the recheck time has not passed.
 */
#include "Platform/AtspiFocusTracker.h"

#include <dbus/dbus.h>

#include <algorithm>

namespace halvoro {

namespace {

// Focus senders remembered at most: the most recent ones are the ones a read looks at.
constexpr std::size_t kMaxRemembered = 64;

}  // namespace

void AtspiFocusTracker::update() {
    std::vector<BusMessage> arrived = connection_.drain();
    if (connection_.generation() != generation_) {
        // Unique names are unique on one bus only: a new daemon hands them out again.
        generation_ = connection_.generation();
        focus_.clear();
        unreadable_.reset();
    }
    for (const BusMessage& message : arrived) {
        if (dbus_message_is_signal(message.get(), DBUS_INTERFACE_DBUS, "NameOwnerChanged")) {
            nameLeft(message.get());
        } else {
            focusEvent(message.get());
        }
    }
}

std::vector<AtspiFocusTracker::Ref> AtspiFocusTracker::remembered(std::optional<std::int64_t> pid) {
    std::vector<std::pair<std::uint64_t, Ref>> ordered;
    for (auto it = focus_.begin(); it != focus_.end();) {
        // Without a pid no process is asked; the -1 placeholder lets every entry through.
        const auto process =
            pid ? connection_.processOf(it->first) : std::expected<std::int64_t, int>(-1);
        // Only a name with no owner is erased; another lookup error keeps the entry, which is just
        // left out of this pid's list.
        if (!process && process.error() == AtspiConnection::kNameHasNoOwner) {
            // It left the bus before we heard of it.
            connection_.forget(it->first);
            it = focus_.erase(it);
            continue;
        }
        if (!pid || process == *pid) {
            ordered.emplace_back(it->second.sequence, Ref{it->first, it->second.path});
        }
        ++it;
    }
    // Highest sequence first, that is the latest remembered.
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Ref> refs;
    for (auto& entry : ordered) {
        refs.push_back(std::move(entry.second));
    }
    return refs;
}

void AtspiFocusTracker::remember(const Ref& focused) {
    // One entry per bus name: a new focus in the same application replaces the old path. Sequences
    // start at 1.
    focus_[focused.service] = {focused.path, ++sequence_};
    // With 65 entries the one with the smallest sequence goes, found by a linear scan.
    if (focus_.size() > kMaxRemembered) {
        focus_.erase(std::min_element(
            focus_.begin(), focus_.end(),
            [](const auto& a, const auto& b) { return a.second.sequence < b.second.sequence; }));
    }
}

void AtspiFocusTracker::forget(const Ref& focused) {
    const auto found = focus_.find(focused.service);
    // A focus-lost event for another object of the same application leaves the remembered one in
    // place.
    if (found != focus_.end() && found->second.path == focused.path) {
        focus_.erase(found);
    }
}

void AtspiFocusTracker::unreadable(std::optional<std::int64_t> pid,
                                   std::optional<std::uint64_t> window) {
    // The current focus event count is stored, so any later focus event voids the mark.
    unreadable_ = Unreadable{pid, window, focusEvents_, Clock::now()};
}

bool AtspiFocusTracker::knownUnreadable(std::optional<std::int64_t> pid,
                                        std::optional<std::uint64_t> window) const {
    return unreadable_ && unreadable_->pid == pid && unreadable_->window == window &&
           unreadable_->focusEvents == focusEvents_ &&
           Clock::now() - unreadable_->at < options_.unreadableRecheck;
}

void AtspiFocusTracker::focusEvent(DBusMessage* message) {
    if (!dbus_message_is_signal(message, "org.a11y.atspi.Event.Object", "StateChanged")) {
        return;
    }
    DBusMessageIter iter;
    const char* detail = nullptr;
    dbus_int32_t gained = 0;
    if (!dbus_message_iter_init(message, &iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_STRING) {
        return;
    }
    dbus_message_iter_get_basic(&iter, &detail);
    if (qstrcmp(detail, "focused") != 0 || !dbus_message_iter_next(&iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_INT32) {
        return;
    }
    dbus_message_iter_get_basic(&iter, &gained);
    const char* sender = dbus_message_get_sender(message);
    const char* path = dbus_message_get_path(message);
    if (sender == nullptr || path == nullptr) {
        return;
    }
    // Counted for losses as well as gains, so either ends an unreadable mark.
    ++focusEvents_;
    const Ref ref{QString::fromUtf8(sender), QString::fromUtf8(path)};
    if (gained != 0) {
        remember(ref);
    } else {
        forget(ref);
    }
}

// A name whose owner is now none: the program left the bus.
void AtspiFocusTracker::nameLeft(DBusMessage* message) {
    const char* name = nullptr;
    const char* oldOwner = nullptr;
    const char* newOwner = nullptr;
    if (!dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING,
                               &oldOwner, DBUS_TYPE_STRING, &newOwner, DBUS_TYPE_INVALID) ||
        *newOwner != '\0') {
        return;
    }
    const QString left = QString::fromUtf8(name);
    focus_.erase(left);
    connection_.forget(left);
}

}  // namespace halvoro
