#pragma once

#include <QUrl>

namespace halvoro {

// Opens a URL in the user's default browser.
class BrowserOpening {
  public:
    virtual ~BrowserOpening() = default;
    // False when no browser could be started.
    virtual bool openURL(const QUrl& url) = 0;
};

}  // namespace halvoro
