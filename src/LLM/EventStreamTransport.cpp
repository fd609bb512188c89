#include "LLM/EventStreamTransport.h"

#include <QPointer>
#include <QTimer>
#include <atomic>

#include "LLM/SSELineReader.h"
#include "LLM/SSEParser.h"
#include "Support/Log.h"
#include "Support/MainThread.h"

namespace halvoro {

// One request. Owned by its handle and kept alive by each callback while it runs, so a
// consumer may drop the handle from inside a callback.
class EventStreamTransport::Run : public std::enable_shared_from_this<Run> {
  public:
    Run(AccessTokenProvider& tokenProvider, std::weak_ptr<EphemeralNetworkSession> session,
        std::chrono::milliseconds requestTimeout, QUrl url, QByteArray body, Callbacks callbacks)
        : tokenProvider_(tokenProvider),
          session_(std::move(session)),
          requestTimeout_(requestTimeout),
          url_(std::move(url)),
          body_(std::move(body)),
          callbacks_(std::move(callbacks)) {}

    void begin() {
        if (cancelled_) {
            return;
        }
        std::weak_ptr<Run> weak = weak_from_this();
        tokenProvider_.accessToken([weak](Result<QString> token) {
            if (auto self = weak.lock()) {
                self->send(std::move(token));
            }
        });
    }

    void cancel() {
        if (cancelled_.exchange(true)) {
            return;
        }
        if (isMainThread()) {
            abortReply();
        } else {
            postToMainThread([self = shared_from_this()] { self->abortReply(); });
        }
    }

  private:
    enum class Phase { undecided, events, errorBody };

    static constexpr qint64 kReadPieceBytes = 64 * 1024;
    // The most of a body that waits in the reply to be read (4 MiB). The connection is read
    // no further until the pieces make room, so a peer that sends faster than the main
    // thread reads is held back instead of piling its bytes up in memory. A smaller bound
    // costs throughput: the connection's reader then waits on the main thread more often.
    static constexpr qint64 kReadBufferBytes = 64 * kReadPieceBytes;

    bool live() const { return !cancelled_ && !over_; }
    // The end of a run lets go of its reply at once and deletes it later: reads that were
    // queued before then find no reply here and read nothing.
    bool reading() const { return live() && reply_; }

    void send(Result<QString> token) {
        if (!live()) {
            return;
        }
        if (!token) {
            over_ = true;
            callbacks_.onTokenFailure(token.error());
            return;
        }
        const auto session = session_.lock();
        if (!session) {
            over_ = true;  // the client is gone; nobody is left to tell
            return;
        }
        QNetworkRequest request = EphemeralNetworkSession::makeRequest(url_, requestTimeout_);
        request.setRawHeader("Content-Type", "application/json");
        request.setRawHeader("Accept", "text/event-stream");
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
        callbacks_.onSending(url_);
        if (!live()) {
            return;
        }
        reply_ = session->manager().post(request, body_);
        // The bound is set twice: now, so the connection's reader starts with it when the
        // reply hands it the request, and a turn later, for a reader that was handed the
        // request before the first setting reached it. With only the later one, a busy main
        // thread let a fast peer fill memory with what came in between.
        reply_->setReadBufferSize(kReadBufferBytes);
        std::weak_ptr<Run> weak = weak_from_this();
        QMetaObject::invokeMethod(
            reply_, [reply = reply_.data()] { reply->setReadBufferSize(kReadBufferBytes); },
            Qt::QueuedConnection);
        QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [weak] {
            if (auto self = weak.lock()) {
                self->onReadyRead();
            }
        });
        QObject::connect(reply_, &QNetworkReply::finished, reply_, [weak] {
            if (auto self = weak.lock()) {
                self->onFinished();
            }
        });
    }

    // The status decides how the body is read; without one the answer is not HTTP.
    bool decidePhase() {
        if (phase_ != Phase::undecided) {
            return true;
        }
        const auto status = EphemeralNetworkSession::httpStatus(*reply_);
        if (!status) {
            return false;
        }
        status_ = *status;
        phase_ = status_ == 200 ? Phase::events : Phase::errorBody;
        return true;
    }

    void onReadyRead() {
        if (!reading() || !decidePhase()) {
            return;
        }
        readAvailable();
    }

    void readAvailable() {
        if (!reading() || !reply_->isOpen()) {
            return;
        }
        if (phase_ == Phase::events) {
            // One bounded piece per turn of the event loop: a peer that sent megabytes at
            // once is read a piece at a time with the main thread's other events between,
            // and a cancel or the end of the run stops the reading between two pieces.
            const QByteArray piece = reply_->read(kReadPieceBytes);
            reader_.push(piece, [this](QString line) { return handleLine(line); });
            if (reader_.overflowed() && live()) {
                failLineTooLong();
            }
            if (reading() && reply_->bytesAvailable() > 0) {
                readNextTurn();
            }
        } else {
            errorBody_ += reply_->read(kErrorBodyCap + 1 - errorBody_.size());
            if (errorBody_.size() > kErrorBodyCap) {
                finishErrorBody();
            }
        }
    }

    void readNextTurn() {
        if (readQueued_) {
            return;
        }
        readQueued_ = true;
        std::weak_ptr<Run> weak = weak_from_this();
        QTimer::singleShot(0, reply_, [weak] {
            if (auto self = weak.lock()) {
                self->readQueued_ = false;
                if (!self->reading()) {
                    return;
                }
                self->readAvailable();
                if (self->finishing_ && !self->readQueued_) {
                    self->onFinished();
                }
            }
        });
    }

    // Returns whether reading goes on.
    bool handleLine(const QString& line) {
        if (!live()) {
            return false;
        }
        if (auto event = parser_.feed(line)) {
            deliver(*event);
        }
        return live();
    }

    void deliver(const SSEEvent& event) {
        if (callbacks_.onEvent(event)) {
            over_ = true;
            abortReply();
        }
    }

    void failLineTooLong() {
        over_ = true;
        qCCritical(Log::cleanup(), "event stream %s: line longer than %zu bytes; stream ended",
                   qUtf8Printable(url_.path()), SSELineReader::kMaxLineBytes);
        abortReply();
        callbacks_.onTransportFailure(
            {QStringLiteral("EventStream"), 1,
             QStringLiteral("line longer than %1 bytes").arg(SSELineReader::kMaxLineBytes)});
    }

    void finishErrorBody() {
        over_ = true;
        abortReply();
        callbacks_.onErrorStatus(status_, errorBody_);
    }

    void onFinished() {
        if (!reading()) {
            return;
        }
        if (!decidePhase()) {
            over_ = true;
            if (reply_->error() != QNetworkReply::NoError) {
                callbacks_.onTransportFailure(EphemeralNetworkSession::failureOf(*reply_));
            } else {
                callbacks_.onNonHTTPResponse();
            }
            releaseReply();
            return;
        }
        readAvailable();
        if (!reading()) {
            return;
        }
        if (readQueued_) {
            finishing_ = true;  // once the rest of the body is read
            return;
        }
        if (phase_ == Phase::errorBody) {
            // A failure while collecting an error body only ends the collecting.
            finishErrorBody();
            return;
        }
        if (reply_->error() != QNetworkReply::NoError) {
            over_ = true;
            callbacks_.onTransportFailure(EphemeralNetworkSession::failureOf(*reply_));
            releaseReply();
            return;
        }
        if (auto last = reader_.finish(); last && !handleLine(*last)) {
            return;
        }
        if (auto event = parser_.flush()) {
            deliver(*event);
        }
        if (!live()) {
            return;
        }
        over_ = true;
        releaseReply();
        callbacks_.onEndOfBody();
    }

    void abortReply() {
        // A reply that already carries an HTTP error status is dropped by its deletion;
        // aborting it would report a second error.
        if (reply_ && reply_->isRunning() && reply_->error() == QNetworkReply::NoError) {
            reply_->abort();  // emits finished() at once; the run is no longer live
        }
        releaseReply();
    }

    void releaseReply() {
        if (reply_) {
            reply_->deleteLater();
            reply_ = nullptr;
        }
    }

    AccessTokenProvider& tokenProvider_;
    std::weak_ptr<EphemeralNetworkSession> session_;
    std::chrono::milliseconds requestTimeout_;
    QUrl url_;
    QByteArray body_;
    Callbacks callbacks_;

    std::atomic<bool> cancelled_ = false;
    bool over_ = false;  // an outcome was reported; main thread only
    QPointer<QNetworkReply> reply_;
    bool readQueued_ = false;  // the next piece is read at the next turn of the event loop
    bool finishing_ = false;   // the reply finished; the end is handled once it is all read
    Phase phase_ = Phase::undecided;
    int status_ = 0;
    QByteArray errorBody_;
    SSELineReader reader_;
    SSEParser parser_;
};

namespace {

class RunHandle : public Cancellable {
  public:
    explicit RunHandle(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ~RunHandle() override { cancel_(); }
    void cancel() override { cancel_(); }

  private:
    std::function<void()> cancel_;
};

}  // namespace

EventStreamTransport::EventStreamTransport(AccessTokenProvider& tokenProvider,
                                           std::chrono::milliseconds requestTimeout)
    : tokenProvider_(tokenProvider),
      requestTimeout_(requestTimeout),
      session_(std::make_shared<EphemeralNetworkSession>()) {}

EventStreamTransport::~EventStreamTransport() = default;

std::unique_ptr<Cancellable> EventStreamTransport::start(const QUrl& url, QByteArray jsonBody,
                                                         Callbacks callbacks) {
    auto run = std::make_shared<Run>(tokenProvider_, session_, requestTimeout_, url,
                                     std::move(jsonBody), std::move(callbacks));
    if (isMainThread()) {
        run->begin();
    } else {
        postToMainThread([run] { run->begin(); });
    }
    return std::make_unique<RunHandle>([run] { run->cancel(); });
}

}  // namespace halvoro
