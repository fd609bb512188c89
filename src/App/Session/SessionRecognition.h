#pragma once

#include <QByteArray>
#include <QStringList>

#include "ASR/ASREvent.h"

namespace halvoro {

// The recognition exchange as the dictation session drives it. Everything but
// sendAudio and sendVoiced runs on the main thread; those two run on the audio thread
// and never wait.
class SessionRecognition {
  public:
    virtual ~SessionRecognition() = default;
    // Ends any running exchange and begins a new one.
    virtual ASRExchangeId start(const QStringList& languageHints,
                                const QStringList& dictionary) = 0;
    virtual void sendAudio(QByteArray chunk) = 0;
    virtual void sendVoiced() = 0;
    // Sends the end frame; the exchange goes on until done or an error.
    virtual void finish() = 0;
    // Ends the exchange; nothing of it is reported any more.
    virtual void cancel() = 0;
};

}  // namespace halvoro
