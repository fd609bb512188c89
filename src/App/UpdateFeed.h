#pragma once

#include <QByteArray>
#include <QUrl>
#include <QVersionNumber>
#include <optional>

namespace halvoro {

// The update feed: one JSON object naming the newest release and the page to get it
// from, e.g. {"version": "1.4.0", "url": "https://halvoro.app/download"}.
struct UpdateFeed {
    QVersionNumber version;
    QUrl url;  // https only

    // None for anything but such an object with a dotted numeric version and an https link;
    // a feed without one offers nothing.
    static std::optional<UpdateFeed> parse(const QByteArray& body);
};

}  // namespace halvoro
