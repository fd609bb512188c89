/*
 * Builds the shipped app's environment from build-time settings; the dictation endpoints stay
 * empty, so their standard paths under the backend apply.
 */
#include "App/AppEnvironment.h"

#include "Support/ProxyConfig.h"

namespace halvoro {

AppEnvironment AppEnvironment::buildTime() {
    QUrl backend = ProxyConfig::feedbackURL();
    // Dropping the path keeps the feedback URL's server as the backend root.
    backend.setPath(QString());
    return {
        .backendURL = backend,
        .authServiceURL = ProxyConfig::authServiceURL(),
        .authServiceKey = ProxyConfig::authServiceKey(),
        .updateFeedURL = QUrl(QStringLiteral(HALVORO_UPDATE_FEED_URL)),
    };
}

}  // namespace halvoro
