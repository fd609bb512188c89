/*
 * Hands a URL to the desktop and reports whether it could be opened.
 */
#include "Auth/DesktopBrowserOpener.h"

#include <QDesktopServices>

namespace halvoro {

bool DesktopBrowserOpener::openURL(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace halvoro
