#include "AudioEngine/QtMicrophoneAuthorization.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <chrono>
#include <functional>

namespace halvoro {

namespace {

// How long a sound server may take to answer the whole check: the connection, then the
// opening of a recording stream on the default input.
constexpr std::chrono::seconds kServerAnswerBound{3};

// One connection to the sound server on a loop of our own, which runs only inside `runUntil`
// and never past the check's deadline.
class ServerConnection {
  public:
    ServerConnection() : deadline_(std::chrono::steady_clock::now() + kServerAnswerBound) {
        loop_ = pa_mainloop_new();
        if (loop_ != nullptr) {
            context_ = pa_context_new(pa_mainloop_get_api(loop_), "Halvoro");
        }
    }
    ~ServerConnection() {
        if (stream_ != nullptr) {
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        if (context_ != nullptr) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        if (loop_ != nullptr) {
            pa_mainloop_free(loop_);
        }
    }
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    pa_context* context() const { return context_; }

    // Runs the loop until `settled` holds; false when the deadline passed first or the
    // loop failed.
    bool runUntil(const std::function<bool()>& settled) {
        while (!settled()) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                deadline_ - std::chrono::steady_clock::now());
            if (left.count() <= 0 ||
                pa_mainloop_prepare(loop_, static_cast<int>(left.count())) < 0 ||
                pa_mainloop_poll(loop_) < 0 || pa_mainloop_dispatch(loop_) < 0) {
                return settled();
            }
        }
        return true;
    }

    enum class Opening { ready, refused, noAnswer };

    // Opens a recording stream on `source` and waits for the server to make it ready or
    // refuse it. The stream closes with the connection.
    Opening openRecording(const QByteArray& source) {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, 16000, 1};
        stream_ = pa_stream_new(context_, "Halvoro microphone check", &spec, nullptr);
        if (stream_ == nullptr ||
            pa_stream_connect_record(stream_, source.constData(), nullptr, PA_STREAM_NOFLAGS) < 0) {
            return Opening::refused;
        }
        if (!runUntil([this] { return pa_stream_get_state(stream_) != PA_STREAM_CREATING; })) {
            return Opening::noAnswer;
        }
        return pa_stream_get_state(stream_) == PA_STREAM_READY ? Opening::ready : Opening::refused;
    }

  private:
    std::chrono::steady_clock::time_point deadline_;
    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
};

QString absentReason(int error) {
    return QStringLiteral("no audio server (%1)").arg(QString::fromUtf8(pa_strerror(error)));
}

const QString kNoAnswer = QStringLiteral("no audio server (it did not answer)");

}  // namespace

MicrophoneAuthorizationStatus QtMicrophoneAuthorization::status() {
    unavailableReason_.clear();
    ServerConnection server;
    pa_context* context = server.context();
    if (context == nullptr) {
        unavailableReason_ = QStringLiteral("no audio server (no main loop)");
        return MicrophoneAuthorizationStatus::unavailable;
    }
    // Connect as any recording client would.
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        unavailableReason_ = absentReason(pa_context_errno(context));
        return MicrophoneAuthorizationStatus::unavailable;
    }
    const bool answered = server.runUntil([context] {
        const pa_context_state_t state = pa_context_get_state(context);
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    });
    if (!answered) {
        unavailableReason_ = kNoAnswer;
        return MicrophoneAuthorizationStatus::unavailable;
    }
    if (pa_context_get_state(context) != PA_CONTEXT_READY) {
        const int error = pa_context_errno(context);
        if (error == PA_ERR_ACCESS || error == PA_ERR_AUTHKEY) {
            return MicrophoneAuthorizationStatus::denied;
        }
        unavailableReason_ = absentReason(error);
        return MicrophoneAuthorizationStatus::unavailable;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        unavailableReason_ = QStringLiteral("no input device");
        return MicrophoneAuthorizationStatus::unavailable;
    }
    // The input must open too; a server that stops answering here is as absent as one
    // that never did.
    switch (server.openRecording(device.id())) {
        case ServerConnection::Opening::ready:
            return MicrophoneAuthorizationStatus::authorized;
        case ServerConnection::Opening::noAnswer:
            unavailableReason_ = kNoAnswer;
            return MicrophoneAuthorizationStatus::unavailable;
        case ServerConnection::Opening::refused:
            break;
    }
    return MicrophoneAuthorizationStatus::denied;
}

void QtMicrophoneAuthorization::requestAccess(std::function<void(bool granted)> answer) {
    answer(status() == MicrophoneAuthorizationStatus::authorized);
}

}  // namespace halvoro
