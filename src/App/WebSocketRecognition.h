/*
 * Adapts a ProxyWebSocketASR client to the SessionRecognition interface: each call is forwarded
 * unchanged to the owned client, and start passes back the exchange id the client returns.
 */
#pragma once

#include <memory>

#include "ASR/ProxyWebSocketASR.h"
#include "App/Session/SessionRecognition.h"

namespace halvoro {

// The session's recognition over the backend's WebSocket stream.
class WebSocketRecognition final : public SessionRecognition {
  public:
    explicit WebSocketRecognition(std::unique_ptr<ProxyWebSocketASR> client)
        : client_(std::move(client)) {}

    ASRExchangeId start(const QStringList& languageHints, const QStringList& dictionary) override {
        return client_->start(languageHints, dictionary);
    }
    void sendAudio(QByteArray chunk) override { client_->sendAudio(std::move(chunk)); }
    void sendVoiced() override { client_->sendVoiced(); }
    void finish() override { client_->finish(); }
    void cancel() override { client_->cancel(); }

  private:
    // Sole owner of the client, so the client lives exactly as long as this recognition does.
    std::unique_ptr<ProxyWebSocketASR> client_;
};

}  // namespace halvoro
