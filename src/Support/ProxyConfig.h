#pragma once

#include <QString>
#include <QUrl>

namespace halvoro::ProxyConfig {

// Backend endpoints, all on the one build-time backend host.
QUrl feedbackURL();
QUrl cleanupURL();
QUrl assistURL();
QUrl asrStreamURL();  // wss

// The hosted auth project: base URL (no path) and publishable key, sent as "apikey".
QUrl authServiceURL();
QString authServiceKey();

}  // namespace halvoro::ProxyConfig
