#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "ASR/ASRClientFrame.h"
#include "ASR/ASRSendQueue.h"
#include "Support/ZemError.h"

namespace halvoro {

// The sending half of one recognition exchange: the start frame, then audio and voiced
// messages in queue order, then the end frame. It counts what it sends, writes the send
// log lines, and turns a failed start or audio send into the error to report. The
// caller reports that error and stops calling; voiced and end failures are ignored.
// Used on the connection's thread only.
class ASRSendLoop {
  public:
    struct Transport {
        // Each hands one message to the connection; returns why it failed, or nothing.
        std::function<std::optional<QString>(const QString& text)> sendText;
        std::function<std::optional<QString>(const QByteArray& data)> sendBinary;
    };

    explicit ASRSendLoop(Transport transport);

    std::optional<ZemError> begin(const ASRClientFrame::Start& start);
    std::optional<ZemError> send(const SendItem& item);
    void end();

    bool hasEnded() const { return ended_; }
    qint64 framesSent() const { return framesSent_; }
    qint64 bytesSent() const { return bytesSent_; }

  private:
    Transport transport_;
    bool ended_ = false;
    qint64 framesSent_ = 0;
    qint64 bytesSent_ = 0;
};

}  // namespace halvoro
