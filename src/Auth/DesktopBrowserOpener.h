#pragma once

#include "Auth/BrowserOpening.h"

namespace halvoro {

// The desktop's default browser, through QDesktopServices.
class DesktopBrowserOpener : public BrowserOpening {
  public:
    bool openURL(const QUrl& url) override;
};

}  // namespace halvoro
