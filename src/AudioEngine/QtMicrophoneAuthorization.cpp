#include "AudioEngine/QtMicrophoneAuthorization.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/timeval.h>

#include <QAudioSource>
#include <QMediaDevices>
#include <chrono>

namespace halvoro {

namespace {

// How long a sound server may take to accept or refuse the connection.
constexpr std::chrono::seconds kServerAnswerBound{3};

struct ServerAnswer {
    enum class Kind { accepted, refused, absent } kind;
    QString reason;  // for `absent`
};

// Connects to the sound server as any recording client would, and hangs up.
ServerAnswer askSoundServer() {
    pa_mainloop* loop = pa_mainloop_new();
    if (loop == nullptr) {
        return {ServerAnswer::Kind::absent, QStringLiteral("no audio server (no main loop)")};
    }
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Halvoro");
    ServerAnswer answer{ServerAnswer::Kind::absent, QStringLiteral("no audio server")};
    if (context != nullptr &&
        pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        const auto deadline = std::chrono::steady_clock::now() + kServerAnswerBound;
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY) {
                answer = {ServerAnswer::Kind::accepted, {}};
                break;
            }
            if (!PA_CONTEXT_IS_GOOD(state)) {
                const int error = pa_context_errno(context);
                answer = error == PA_ERR_ACCESS || error == PA_ERR_AUTHKEY
                             ? ServerAnswer{ServerAnswer::Kind::refused, {}}
                             : ServerAnswer{ServerAnswer::Kind::absent,
                                            QStringLiteral("no audio server (%1)")
                                                .arg(QString::fromUtf8(pa_strerror(error)))};
                break;
            }
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                answer = {ServerAnswer::Kind::absent,
                          QStringLiteral("no audio server (it did not answer)")};
                break;
            }
            if (pa_mainloop_prepare(loop, static_cast<int>(left.count())) < 0 ||
                pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0) {
                break;
            }
        }
        pa_context_disconnect(context);
    } else if (context != nullptr) {
        answer.reason = QStringLiteral("no audio server (%1)")
                            .arg(QString::fromUtf8(pa_strerror(pa_context_errno(context))));
    }
    if (context != nullptr) {
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    return answer;
}

}  // namespace

MicrophoneAuthorizationStatus QtMicrophoneAuthorization::status() {
    unavailableReason_.clear();
    const ServerAnswer server = askSoundServer();
    if (server.kind == ServerAnswer::Kind::refused) {
        return MicrophoneAuthorizationStatus::denied;
    }
    if (server.kind == ServerAnswer::Kind::absent) {
        unavailableReason_ = server.reason;
        return MicrophoneAuthorizationStatus::unavailable;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        unavailableReason_ = QStringLiteral("no input device");
        return MicrophoneAuthorizationStatus::unavailable;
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
