/*
 * Sends one recognition exchange through two transport callbacks and decides which send failures
 * end it. A failed start or audio send sets the ended flag and is returned as a network error.
 * After that, both `send` and `end` do nothing. Voiced and end frames are sent without looking at
 * the result.
 */
#include "ASR/ASRSendLoop.h"

#include <QCoreApplication>

#include "Support/Log.h"

namespace halvoro {

ASRSendLoop::ASRSendLoop(Transport transport) : transport_(std::move(transport)) {}

std::optional<ZemError> ASRSendLoop::begin(const ASRClientFrame::Start& start) {
    // A failed start marks the loop ended, so later items are dropped and no end frame is sent.
    if (const auto failure = transport_.sendText(ASRClientFrame{start}.jsonText())) {
        ended_ = true;
        return ZemError{ZemError::Code::networkUnreachable,
                        QCoreApplication::translate("ASR", "Couldn't reach the dictation service."),
                        QStringLiteral("WS start frame send failed: ") + *failure};
    }
    qCInfo(Log::asr(), "ASR session started (langs=%s)",
           qUtf8Printable(start.languageHints.join(QLatin1Char(','))));
    return std::nullopt;
}

std::optional<ZemError> ASRSendLoop::send(const SendItem& item) {
    // After a failure or `end`, items are dropped silently; the error for the failure was already
    // returned once.
    if (ended_) {
        return std::nullopt;
    }
    if (item.kind == SendItem::Kind::voiced) {
        // A lost marker only weakens the service's hint; the exchange goes on.
        transport_.sendText(ASRClientFrame{ASRClientFrame::Voiced{}}.jsonText());
        return std::nullopt;
    }
    if (const auto failure = transport_.sendBinary(item.audio)) {
        ended_ = true;
        return ZemError{ZemError::Code::networkUnreachable,
                        QCoreApplication::translate("ASR", "Dictation stream interrupted."),
                        QStringLiteral("WS audio send failed after %1 frames: %2")
                            .arg(framesSent_)
                            .arg(*failure)};
    }
    ++framesSent_;
    bytesSent_ += item.audio.size();
    // Failed frames are never counted, so the error's frame count is the number of frames sent
    // before the failure. The log line is written only for the first frame that succeeds.
    if (framesSent_ == 1) {
        qCInfo(Log::asr(), "WS: first audio frame sent (%lld bytes)",
               static_cast<long long>(item.audio.size()));
    }
    return std::nullopt;
}

void ASRSendLoop::end() {
    if (ended_) {
        return;
    }
    ended_ = true;
    qCInfo(Log::asr(), "WS: audio stream finished, sent %lld frames (%lld bytes)",
           static_cast<long long>(framesSent_), static_cast<long long>(bytesSent_));
    // The service also ends the exchange on its own; a lost end frame is not reported.
    transport_.sendText(ASRClientFrame{ASRClientFrame::End{}}.jsonText());
}

}  // namespace halvoro
