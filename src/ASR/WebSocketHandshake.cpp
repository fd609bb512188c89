#include "ASR/WebSocketHandshake.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace halvoro::WebSocketHandshake {

namespace {

// QWebSocket's own texts, in its translation context. The first is the one of Qt 6.4
// and 6.5 for any status but 101 and 400; later versions answer a 401 with one of
// the others (they try HTTP authentication first).
constexpr const char* kContext = "QWebSocket";
constexpr const char* kUnhandledStatus =
    "QWebSocketPrivate::processHandshake: Unhandled http status code: %1 (%2).";
constexpr const char* kUnauthorizedTexts[] = {
    "QWebSocket::processHandshake: Host requires authentication",
    "QWebSocketPrivate::processHandshake: Unsupported WWW-Authenticate challenge encountered.",
    "QWebSocketPrivate::processHandshake: Unsupported WWW-Authenticate challenges encountered.",
};

bool matchesStatusTemplate(const QString& pattern, const QString& errorString) {
    // Only %1 (the status) and %2 (the server's reason phrase) vary.
    QString regex = QRegularExpression::escape(pattern);
    regex.replace(QRegularExpression::escape(QStringLiteral("%1")), QStringLiteral("401"));
    regex.replace(QRegularExpression::escape(QStringLiteral("%2")), QStringLiteral(".*"));
    return QRegularExpression(QRegularExpression::anchoredPattern(regex),
                              QRegularExpression::DotMatchesEverythingOption)
        .match(errorString)
        .hasMatch();
}

}  // namespace

bool isUnauthorized(QAbstractSocket::SocketError error, const QString& errorString) {
    if (error != QAbstractSocket::ConnectionRefusedError) {
        return false;
    }
    const QString source = QString::fromLatin1(kUnhandledStatus);
    const QString translated = QCoreApplication::translate(kContext, kUnhandledStatus);
    if (matchesStatusTemplate(source, errorString) ||
        matchesStatusTemplate(translated, errorString)) {
        return true;
    }
    for (const char* text : kUnauthorizedTexts) {
        if (errorString == QString::fromLatin1(text) ||
            errorString == QCoreApplication::translate(kContext, text)) {
            return true;
        }
    }
    return false;
}

}  // namespace halvoro::WebSocketHandshake
