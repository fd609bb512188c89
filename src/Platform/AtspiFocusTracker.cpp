#include "Platform/AtspiFocusTracker.h"

#include <dbus/dbus.h>

#include <algorithm>

namespace halvoro {

void AtspiFocusTracker::update() {
    std::vector<BusMessage> arrived = connection_.drain();
    if (connection_.generation() != generation_) {
        // Unique names are unique on one bus only: a new daemon hands them out again.
        generation_ = connection_.generation();
        focus_.clear();
    }
    for (const BusMessage& message : arrived) {
        focusEvent(message.get());
    }
}

std::vector<AtspiFocusTracker::Ref> AtspiFocusTracker::remembered(std::optional<std::int64_t> pid) {
    std::vector<std::pair<std::uint64_t, Ref>> ordered;
    for (const auto& [service, focus] : focus_) {
        if (!pid || connection_.processOf(service) == *pid) {
            ordered.emplace_back(focus.sequence, Ref{service, focus.path});
        }
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Ref> refs;
    for (auto& entry : ordered) {
        refs.push_back(std::move(entry.second));
    }
    return refs;
}

void AtspiFocusTracker::remember(const Ref& focused) {
    focus_[focused.service] = {focused.path, ++sequence_};
}

void AtspiFocusTracker::forget(const Ref& focused) {
    const auto found = focus_.find(focused.service);
    if (found != focus_.end() && found->second.path == focused.path) {
        focus_.erase(found);
    }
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
    const Ref ref{QString::fromUtf8(sender), QString::fromUtf8(path)};
    if (gained != 0) {
        remember(ref);
    } else {
        forget(ref);
    }
}

}  // namespace halvoro
