#pragma once

#include <QAbstractSocket>
#include <QString>

namespace halvoro::WebSocketHandshake {

// Whether a QWebSocket failure means the server answered the opening handshake with
// HTTP 401. QWebSocket offers no public handshake status, so this recognises the
// handshake diagnostics QWebSocket reports for a 401 response (in whatever language
// its translations are loaded for), and only together with the error code it uses
// for a refused handshake. Any other failure, a refused TCP connection included, is
// not a 401.
bool isUnauthorized(QAbstractSocket::SocketError error, const QString& errorString);

}  // namespace halvoro::WebSocketHandshake
