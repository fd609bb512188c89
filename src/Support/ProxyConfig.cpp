/*
 * Builds the backend and auth URLs from build-time constants. Each endpoint function makes a fresh
 * URL on every call, while the auth URL is parsed once.
 */
#include "Support/ProxyConfig.h"

#include "ProxyConfigValues.h"

namespace halvoro::ProxyConfig {

namespace {

// Keeps the host and port of the base URL but overwrites its scheme and path.
QUrl endpoint(const char* scheme, const char* path) {
    QUrl url(QString::fromLatin1(kBackendURL));
    url.setScheme(QString::fromLatin1(scheme));
    url.setPath(QString::fromLatin1(path));
    return url;
}

}  // namespace

QUrl feedbackURL() {
    return endpoint("https", "/v1/feedback");
}
QUrl cleanupURL() {
    return endpoint("https", "/v1/cleanup");
}
QUrl assistURL() {
    return endpoint("https", "/v1/assist");
}
// The same host is reached over "wss" here instead of "https".
QUrl asrStreamURL() {
    return endpoint("wss", "/v1/asr/stream");
}

QUrl authServiceURL() {
    static const QUrl url(QString::fromLatin1(kAuthURL));  // thread-safe one-time init
    return url;
}

QString authServiceKey() {
    return QString::fromLatin1(kAuthPublishableKey);
}

}  // namespace halvoro::ProxyConfig
