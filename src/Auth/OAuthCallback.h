#pragma once

#include <QString>
#include <QUrl>

#include "Support/Result.h"

namespace halvoro::OAuthCallback {

// The authorization code carried by the browser's redirect, or why there is none. Every
// unusable redirect is signInFailed with the same user message. Logs nothing.
Result<QString> parse(const QUrl& url);

}  // namespace halvoro::OAuthCallback
