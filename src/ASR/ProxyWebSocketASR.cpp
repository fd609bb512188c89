/*
 * Drives one streaming recognition exchange at a time over a QWebSocket. `start` creates an
 * Exchange and asks the token provider for a token; from the event loop, `onToken` opens the
 * socket. `onConnected` builds an ASRSendLoop over that socket and sends the start frame. After
 * that, `drain` moves items from the send queue into the exchange's pending deque and sends them
 * while the socket's unsent bytes stay under the high-water mark. Incoming frames, socket errors
 * and disconnects become ASREvents through `report`, which lets nothing through after a terminal
 * event and scrubs the token from error details. Every socket and token callback carries its
 * exchange id and is ignored once `cancel` or a newer `start` has replaced `exchange_`.
 */
#include "ASR/ProxyWebSocketASR.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebSocket>
#include <deque>
#include <optional>

#include "ASR/ASRSendLoop.h"
#include "ASR/ASRServerFrame.h"
#include "ASR/WebSocketHandshake.h"
#include "Support/Log.h"
#include "Support/ProxyErrorCatalog.h"

namespace halvoro {

namespace {

// Bytes the socket may hold unsent before the queue waits for `bytesWritten`: about
// two seconds of audio. Keeps a stalled connection's backlog in our queue, where
// `cancel` drops it at once.
constexpr qint64 kHighWaterBytes = 64 * 1024;

// Lets `std::visit` take one lambda per alternative: the struct inherits each lambda's call
// operator, so overload resolution picks the one for the variant's active type.
template <typename... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};

QString sessionExpiredMessage() {
    return QCoreApplication::translate("ASR", "Your session expired — sign in again.");
}

// Any server code not listed here, an empty one included, becomes `unexpected`. The user text
// comes from ProxyErrorCatalog, and the debug detail keeps the raw code; e.g. "upstream_timeout"
// yields asrTimeout with detail "ASR server: code=upstream_timeout".
ZemError serverError(const QString& code, const QString& message) {
    ZemError::Code zemCode = ZemError::Code::unexpected;
    if (code == u"upstream_timeout") {
        zemCode = ZemError::Code::asrTimeout;
    } else if (code == u"concurrency_limit") {
        zemCode = ZemError::Code::asrConcurrencyLimit;
    } else if (code == u"unauthorized") {
        zemCode = ZemError::Code::sessionExpired;
    }
    return ZemError{zemCode, ProxyErrorCatalog::message(code, message),
                    QStringLiteral("ASR server: code=") + code};
}

// Every transport failure, whatever its domain or code, is reported as networkUnreachable with one
// translated message; the domain, numeric code and platform text go only into the debug detail,
// which `report` later scrubs of the token.
ZemError transportError(const QString& domain, int code, const QString& description) {
    return ZemError{
        ZemError::Code::networkUnreachable,
        QCoreApplication::translate("ASR", "Couldn't reach the dictation service."),
        QStringLiteral("WS transport error: %1 %2 — %3").arg(domain).arg(code).arg(description)};
}

// Returns nothing when the socket took the whole message, else the socket's error text, or a fixed
// text when that is empty. Callers pass the UTF-8 byte length for text frames and the array size
// for binary ones as `expected`.
std::optional<QString> sendFailure(const QWebSocket& socket, qint64 sent, qint64 expected) {
    if (sent == expected) {
        return std::nullopt;
    }
    const QString reason = socket.errorString();
    return reason.isEmpty() ? QStringLiteral("the connection did not take the message") : reason;
}

}  // namespace

// State of one exchange, owned by `exchange_` and destroyed by `cancel`; each socket callback
// compares its captured id with `id` before touching it.
struct ProxyWebSocketASR::Exchange {
    ASRExchangeId id = 0;
    ASRClientFrame::Start start;
    QString token;                        // kept to scrub it from platform texts
    QPointer<QWebSocket> socket;          // a child of the client
    std::optional<ASRSendLoop> sendLoop;  // from the moment the connection opens
    std::deque<SendItem> pending;         // taken from the queue, not yet sent
    // Latched by `drain` once a taken batch says the queue was finished; from then on the end
    // frame follows as soon as `pending` is empty.
    bool queueFinished = false;
    // Cleared by a server error, `done` or a lost connection, so later frames, errors and
    // disconnects are not reported as news.
    bool receiving = true;
    bool terminated = false;  // `error` or `done` was reported
};

ProxyWebSocketASR::ProxyWebSocketASR(QUrl baseURL, AccessTokenProvider& tokenProvider,
                                     Callbacks callbacks, QObject* parent)
    : QObject(parent),
      baseURL_(std::move(baseURL)),
      tokenProvider_(tokenProvider),
      callbacks_(std::move(callbacks)),
      queue_([this] {
          // The queue's notification may come from the audio thread; the queued invocation makes
          // `drain` always run on this object's thread, so the socket and the exchange are touched
          // only there.
          QMetaObject::invokeMethod(
              this, [this] { drain(); }, Qt::QueuedConnection);
      }) {}

ProxyWebSocketASR::~ProxyWebSocketASR() {
    // Closes or aborts any socket before the object goes; since `cancel` reports nothing, the
    // owner gets no event during destruction.
    cancel();
}

QUrl ProxyWebSocketASR::socketURL(const QUrl& baseURL, const QString& token) {
    QUrl url = baseURL;
    // The token is percent-encoded first, so characters such as '&' or '=' in it cannot split the
    // query; any query `baseURL` carried is replaced, not extended.
    url.setQuery(QStringLiteral("token=") + QString::fromLatin1(QUrl::toPercentEncoding(token)),
                 QUrl::StrictMode);
    return url;
}

bool ProxyWebSocketASR::isCurrent(ASRExchangeId id) const {
    return exchange_ != nullptr && exchange_->id == id;
}

ASRExchangeId ProxyWebSocketASR::start(const QStringList& languageHints,
                                       const QStringList& dictionary) {
    // The previous exchange is dropped before the new id is taken, so its outstanding callbacks
    // fail `isCurrent`.
    cancel();
    const ASRExchangeId id = ++lastExchange_;
    exchange_ = std::make_unique<Exchange>();
    exchange_->id = id;
    exchange_->start = ASRClientFrame::Start{languageHints, dictionary};
    // Reopens the queue that `cancel` closed, so audio put from now on is kept until the
    // connection can send it.
    queue_.open();

    // The answer is handled from the event loop even when the provider answers at once,
    // so that the owner never sees an event before `start` has returned.
    QPointer<ProxyWebSocketASR> guard(this);
    // The first guard check drops an answer that arrives after the client was destroyed; the
    // second covers destruction between posting and running, and `onToken` then checks the id
    // against a newer `start`.
    tokenProvider_.accessToken([guard, id](Result<QString> token) {
        if (!guard) {
            return;
        }
        QMetaObject::invokeMethod(
            guard.data(),
            [guard, id, token = std::move(token)] {
                if (guard) {
                    guard->onToken(id, token);
                }
            },
            Qt::QueuedConnection);
    });
    return id;
}

void ProxyWebSocketASR::sendAudio(QByteArray chunk) {
    queue_.put(SendItem{SendItem::Kind::audio, std::move(chunk)});
}

void ProxyWebSocketASR::sendVoiced() {
    queue_.put(SendItem{SendItem::Kind::voiced, {}});
}

void ProxyWebSocketASR::finish() {
    queue_.finish();
}

void ProxyWebSocketASR::cancel() {
    // Closing the queue first stops further audio from being kept. Moving `exchange_` out makes
    // `isCurrent` false for every id at once, and `disconnect(this)` cuts the socket's signals, so
    // neither the close nor the abort can lead to an event.
    queue_.close();
    const std::unique_ptr<Exchange> exchange = std::move(exchange_);
    if (!exchange || !exchange->socket) {
        return;
    }
    QWebSocket* socket = exchange->socket;
    socket->disconnect(this);
    // A clean close needs an open connection; a socket still connecting or handshaking is aborted
    // instead.
    if (socket->state() == QAbstractSocket::ConnectedState) {
        socket->close(QWebSocketProtocol::CloseCodeNormal);
    } else {
        socket->abort();
    }
    socket->deleteLater();
}

void ProxyWebSocketASR::onToken(ASRExchangeId id, const Result<QString>& token) {
    if (!isCurrent(id)) {
        return;  // cancelled while the token was fetched: never connect
    }
    // A failed token fetch ends the exchange before any socket exists: the queue is closed so
    // further audio is dropped, and the error is reported.
    if (!token) {
        queue_.close();
        report(ASREvent::Error{token.error()});
        return;
    }
    Exchange& exchange = *exchange_;
    exchange.token = *token;

    // The socket is a child of this client, so destroying the client also deletes it. Each
    // connection captures `id`, so signals of a replaced socket cannot reach a newer exchange.
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    exchange.socket = socket;
    connect(socket, &QWebSocket::connected, this, [this, id] { onConnected(id); });
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, id](const QString& message) { onTextMessage(id, message); });
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(socket, &QWebSocket::errorOccurred, this,
            [this, id](QAbstractSocket::SocketError error) { onSocketError(id, error); });
#else
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this, id](QAbstractSocket::SocketError error) { onSocketError(id, error); });
#endif
    connect(socket, &QWebSocket::disconnected, this, [this, id] { onDisconnected(id); });
    // Each write the socket completes gives `drain` another chance to send once the backlog has
    // fallen under kHighWaterBytes.
    connect(socket, &QWebSocket::bytesWritten, this, [this, id] {
        if (isCurrent(id)) {
            drain();
        }
    });

    // The address carries the token: only its host and path ever reach the log.
    qCDebug(Log::asr(), "WS: connecting to %s%s", qUtf8Printable(baseURL_.host()),
            qUtf8Printable(baseURL_.path()));
    socket->open(socketURL(baseURL_, *token));
}

void ProxyWebSocketASR::onConnected(ASRExchangeId id) {
    if (!isCurrent(id)) {
        return;
    }
    Exchange& exchange = *exchange_;
    // Captured as a QPointer, so a send after the socket was deleted returns an error text instead
    // of using a dangling pointer.
    QPointer<QWebSocket> socket = exchange.socket;
    exchange.sendLoop.emplace(ASRSendLoop::Transport{
        [socket](const QString& text) -> std::optional<QString> {
            if (!socket) {
                return QStringLiteral("the connection is gone");
            }
            return sendFailure(*socket, socket->sendTextMessage(text), text.toUtf8().size());
        },
        [socket](const QByteArray& data) -> std::optional<QString> {
            if (!socket) {
                return QStringLiteral("the connection is gone");
            }
            return sendFailure(*socket, socket->sendBinaryMessage(data), data.size());
        },
    });
    // The start frame must go first; if it fails, nothing queued is sent and the failure is
    // reported.
    if (auto failure = exchange.sendLoop->begin(exchange.start)) {
        exchange.pending.clear();
        report(ASREvent::Error{std::move(*failure)});
        return;
    }
    // Sends whatever was queued while the token was fetched and the connection opened.
    drain();
}

void ProxyWebSocketASR::drain() {
    // The batch is taken before any check, so the queue is emptied even when no exchange is
    // running.
    ASRSendQueue::Batch batch = queue_.take();
    if (!exchange_) {
        return;
    }
    Exchange& exchange = *exchange_;
    for (SendItem& item : batch.items) {
        exchange.pending.push_back(std::move(item));
    }
    // Once seen, `finished` is kept: a later batch without the flag must not undo it.
    exchange.queueFinished = exchange.queueFinished || batch.finished;
    if (!exchange.sendLoop || !exchange.socket) {
        return;  // still connecting: the items wait behind the start frame
    }
    // Once the send loop reports it has ended, nothing more is sent and items that still arrive
    // are dropped.
    if (exchange.sendLoop->hasEnded()) {
        exchange.pending.clear();
        return;
    }
    while (!exchange.pending.empty()) {
        // Checked before each item. With 60 KiB unsent, one more item still goes out; with 64 KiB
        // or more the loop stops, leaving the rest in `pending` until bytesWritten calls `drain`
        // again.
        if (exchange.socket->bytesToWrite() >= kHighWaterBytes) {
            return;  // resumed by bytesWritten
        }
        const SendItem item = std::move(exchange.pending.front());
        exchange.pending.pop_front();
        if (auto failure = exchange.sendLoop->send(item)) {
            exchange.pending.clear();
            report(ASREvent::Error{std::move(*failure)});
            return;
        }
    }
    // Reached only with `pending` empty, so the end frame follows every queued item.
    if (exchange.queueFinished) {
        exchange.sendLoop->end();
    }
}

void ProxyWebSocketASR::onTextMessage(ASRExchangeId id, const QString& message) {
    if (!isCurrent(id) || !exchange_->receiving) {
        return;
    }
    // An undecodable frame is logged in full and skipped; it does not end the exchange.
    auto frame = ASRServerFrame::decode(message.toUtf8());
    if (!frame) {
        qCCritical(Log::asr(), "Bad ASR frame: %s raw=%s", qUtf8Printable(frame.error()),
                   qUtf8Printable(message));
        return;
    }
    std::visit(
        Overloaded{
            [this](ASRServerFrame::Partial& partial) {
                report(ASREvent::Partial{std::move(partial.text), std::move(partial.language)});
            },
            [this](ASRServerFrame::Final& final) {
                report(ASREvent::Final{std::move(final.text), std::move(final.language)});
            },
            [this](ASRServerFrame::Error& error) {
                // `receiving` goes false before reporting, so a disconnect or socket error that
                // follows does not add a second failure.
                exchange_->receiving = false;
                report(ASREvent::Error{serverError(error.code, error.message)});
            },
            [this](ASRServerFrame::Done&) {
                exchange_->receiving = false;
                report(ASREvent::Done{});
            },
        },
        frame->value);
}

void ProxyWebSocketASR::onSocketError(ASRExchangeId id, QAbstractSocket::SocketError error) {
    if (!isCurrent(id)) {
        return;
    }
    Exchange& exchange = *exchange_;
    // The error text is read before anything else. `loseConnection` runs whether or not the error
    // is reported, so no more audio is kept for a connection that cannot send.
    const QString description = exchange.socket ? exchange.socket->errorString() : QString();
    loseConnection();
    if (!exchange.receiving) {
        return;  // after `done` or a server error, a failing connection is not news
    }
    exchange.receiving = false;
    // A handshake refused with HTTP 401 is reported as an expired session rather than a network
    // failure.
    if (WebSocketHandshake::isUnauthorized(error, description)) {
        report(ASREvent::Error{ZemError{ZemError::Code::sessionExpired, sessionExpiredMessage(),
                                        QStringLiteral("WS upgrade rejected: HTTP 401")}});
        return;
    }
    report(ASREvent::Error{
        transportError(QStringLiteral("QAbstractSocket"), static_cast<int>(error), description)});
}

void ProxyWebSocketASR::onDisconnected(ASRExchangeId id) {
    if (!isCurrent(id)) {
        return;
    }
    Exchange& exchange = *exchange_;
    const QWebSocket* socket = exchange.socket;
    // A failed connection may say so before or after it reports its error.
    if (socket && socket->error() != QAbstractSocket::UnknownSocketError) {
        onSocketError(id, socket->error());
        return;
    }
    loseConnection();
    if (!exchange.receiving) {
        return;
    }
    exchange.receiving = false;
    // Closed by the server without a socket error: a close frame before `done`.
    const int closeCode = socket ? static_cast<int>(socket->closeCode()) : 0;
    QString reason = socket ? socket->closeReason() : QString();
    if (reason.isEmpty()) {
        reason = QStringLiteral("connection closed by the server");
    }
    report(
        ASREvent::Error{transportError(QStringLiteral("QWebSocketProtocol"), closeCode, reason)});
}

// The connection is gone: nothing more of this exchange can be sent.
void ProxyWebSocketASR::loseConnection() {
    queue_.close();
    exchange_->pending.clear();
}

void ProxyWebSocketASR::report(ASREvent::Payload payload) {
    Exchange& exchange = *exchange_;
    // After a terminal event, later payloads are dropped here, which keeps `error` or `done` the
    // last event of an exchange.
    if (exchange.terminated) {
        return;
    }
    ASREvent event{exchange.id, std::move(payload)};
    exchange.terminated = event.isTerminal();
    // Both the raw and the percent-encoded token are replaced, since a platform text may quote the
    // address in either form; with an empty token, nothing is replaced.
    if (auto* error = std::get_if<ASREvent::Error>(&event.payload);
        error && !exchange.token.isEmpty()) {
        // Platform texts may echo the connection address, which holds the token.
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(exchange.token));
        error->error.debugDetail.replace(exchange.token, QStringLiteral("<token>"));
        error->error.debugDetail.replace(encoded, QStringLiteral("<token>"));
    }
    // The owner may cancel or restart from inside; callers return right after this.
    if (callbacks_.onEvent) {
        callbacks_.onEvent(event);
    }
}

}  // namespace halvoro
