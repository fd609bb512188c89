#include "AudioEngine/QtMicrophoneAuthorization.h"

#include <QAudioSource>
#include <QMediaDevices>

namespace halvoro {

MicrophoneAuthorizationStatus QtMicrophoneAuthorization::status() {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        return MicrophoneAuthorizationStatus::denied;
    }
    QAudioSource probe(device, device.preferredFormat());
    const QIODevice* io = probe.start();
    const bool opened = io != nullptr && probe.error() == QAudio::NoError;
    probe.stop();
    return opened ? MicrophoneAuthorizationStatus::authorized
                  : MicrophoneAuthorizationStatus::denied;
}

void QtMicrophoneAuthorization::requestAccess(std::function<void(bool granted)> answer) {
    answer(status() == MicrophoneAuthorizationStatus::authorized);
}

}  // namespace halvoro
