#pragma once

#include <QAbstractSocket>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

#include "ASR/ASREvent.h"
#include "ASR/ASRSendQueue.h"
#include "Support/AccessTokenProvider.h"
#include "Support/Result.h"

namespace halvoro {

// Runs one streaming recognition exchange per dictation over a WebSocket: fetches a
// token, connects with it in the address, sends the start frame, the queued audio and
// voiced markers, and the end frame after `finish`, and reports transcripts, the end
// and every failure as `ASREvent`s.
//
// Threads: the client and its QWebSocket live on the main thread; `start`, `finish`,
// `cancel` and the destructor are called there, and `onEvent` runs there, always from
// the event loop, never from inside one of these calls. `sendAudio` and `sendVoiced`
// may be called on any thread (the audio thread): they append to an unbounded queue
// and post one drain to the main thread; they never wait for the network. The client
// must outlive every caller of those two.
//
// Every event carries its exchange. After `cancel` (or the next `start`) returns,
// nothing of the old exchange is reported any more, and after an exchange's `error`
// or `done` nothing else of it is reported.
class ProxyWebSocketASR : public QObject {
    Q_OBJECT

  public:
    struct Callbacks {
        std::function<void(const ASREvent&)> onEvent;
    };

    ProxyWebSocketASR(QUrl baseURL, AccessTokenProvider& tokenProvider, Callbacks callbacks,
                      QObject* parent = nullptr);
    ~ProxyWebSocketASR() override;

    // Ends any running exchange and begins a new one; returns its id at once.
    ASRExchangeId start(const QStringList& languageHints, const QStringList& dictionary);
    // No-ops without a running exchange, and after `finish`.
    void sendAudio(QByteArray chunk);
    void sendVoiced();
    // The end frame follows everything queued so far.
    void finish();
    // Closes the connection (code 1000) and forgets the exchange; reports nothing.
    void cancel();

    // `baseURL` with its query replaced by the single item "token".
    static QUrl socketURL(const QUrl& baseURL, const QString& token);

  private:
    struct Exchange;

    bool isCurrent(ASRExchangeId id) const;
    void onToken(ASRExchangeId id, const Result<QString>& token);
    void onConnected(ASRExchangeId id);
    void onTextMessage(ASRExchangeId id, const QString& message);
    void onSocketError(ASRExchangeId id, QAbstractSocket::SocketError error);
    void onDisconnected(ASRExchangeId id);
    void drain();
    void loseConnection();
    void report(ASREvent::Payload payload);

    const QUrl baseURL_;
    AccessTokenProvider& tokenProvider_;
    const Callbacks callbacks_;
    ASRSendQueue queue_;
    ASRExchangeId lastExchange_ = 0;
    std::unique_ptr<Exchange> exchange_;
};

}  // namespace halvoro
