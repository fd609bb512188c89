#include "AudioEngine/QtAudioInput.h"

#include <QAudioSource>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QIODevice>
#include <QTimer>

#include "Support/Log.h"
#include "Support/MainThread.h"

namespace halvoro {

namespace {

QString describe(QAudio::Error error) {
    switch (error) {
        case QAudio::OpenError:
            return QCoreApplication::translate("QtAudioInput",
                                               "The input device could not be opened.");
        case QAudio::IOError:
            return QCoreApplication::translate("QtAudioInput",
                                               "The input device could not be read.");
        case QAudio::UnderrunError:
            return QCoreApplication::translate("QtAudioInput",
                                               "The input device delivered no data.");
        case QAudio::FatalError:
        case QAudio::NoError:
            break;
    }
    return QCoreApplication::translate("QtAudioInput", "The input device is not usable.");
}

// Where an opening of the device stands; settled once, by the audio thread's answer or by
// the main thread giving up on it.
enum class Opening { pending, answered, abandoned };

// How long a stop at destruction may take to close the device.
constexpr std::chrono::milliseconds kCloseBound{2000};

std::atomic<int> stuckThreadCount{0};

}  // namespace

// The tap, shared with the audio threads.
struct QtAudioInput::Tap {
    std::mutex mutex;
    TapBlock block;

    void deliver(std::span<const std::byte> frames) {
        const std::lock_guard lock(mutex);
        if (block) {
            block(frames);
        }
    }
};

// Owns the QAudioSource on the audio thread and passes whole frames to the tap.
class QtAudioInput::Reader : public QObject {
  public:
    Reader(std::shared_ptr<Tap> tap, std::function<void()> lost)
        : tap_(std::move(tap)), lost_(std::move(lost)) {}

    // The source keeps its own period (about 50 ms) rather than the tap's 4096 frames: with
    // a larger buffer the first audio arrives several hundred milliseconds later.
    std::expected<void, QString> open(const QAudioDevice& device, const QAudioFormat& format) {
        close();
        frameBytes_ = format.bytesPerFrame();
        source_ = std::make_unique<QAudioSource>(device, format);
        io_ = source_->start();
        if (io_ == nullptr || source_->error() != QAudio::NoError) {
            const QString description = describe(source_->error());
            close();
            return std::unexpected(description);
        }
        connect(io_, &QIODevice::readyRead, this, [this] { drain(); });
        connect(source_.get(), &QAudioSource::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && source_ && source_->error() != QAudio::NoError) {
                lost_();
            }
        });
        return {};
    }

    void close() {
        if (source_) {
            source_->disconnect(this);
            if (io_ != nullptr) {
                io_->disconnect(this);
            }
            source_->stop();
            source_.reset();
        }
        io_ = nullptr;
        pending_.clear();
    }

  private:
    void drain() {
        if (io_ == nullptr || frameBytes_ <= 0) {
            return;
        }
        pending_.append(io_->readAll());
        const qsizetype whole = pending_.size() / frameBytes_ * frameBytes_;
        if (whole == 0) {
            return;
        }
        tap_->deliver(
            std::as_bytes(std::span(pending_.constData(), static_cast<std::size_t>(whole))));
        pending_.remove(0, whole);
    }

    std::shared_ptr<Tap> tap_;
    std::function<void()> lost_;
    std::unique_ptr<QAudioSource> source_;
    QIODevice* io_ = nullptr;  // owned by source_
    int frameBytes_ = 0;
    QByteArray pending_;  // a partial frame left from the last read
};

class QtAudioInput::Registration final : public AudioInput::Observation {
  public:
    Registration(std::weak_ptr<ObserverSlot> slot, std::shared_ptr<std::function<void()>> mine)
        : slot_(std::move(slot)), mine_(std::move(mine)) {}
    ~Registration() override {
        if (const auto slot = slot_.lock(); slot && slot->handler == mine_) {
            slot->handler.reset();
        }
    }

  private:
    std::weak_ptr<ObserverSlot> slot_;
    std::shared_ptr<std::function<void()>> mine_;
};

// One audio thread and its reader. Left behind when an opening hangs in the sound server.
struct QtAudioInput::Worker {
    std::unique_ptr<QThread> thread = std::make_unique<QThread>();
    Reader* reader = nullptr;  // lives on `thread`, deleted when it finishes
    std::shared_ptr<std::atomic<bool>> running = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> leftBehind = std::make_shared<std::atomic<bool>>(false);
    // The last opening asked of this thread; the ones before it have been answered.
    std::shared_ptr<std::atomic<Opening>> lastOpening;
};

namespace {

// Lets `thread` finish on its own, whenever the sound server lets it, and delete itself.
void leaveBehind(QThread* thread) {
    ++stuckThreadCount;
    QObject::connect(
        thread, &QThread::finished, thread, [] { --stuckThreadCount; }, Qt::DirectConnection);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->quit();
}

}  // namespace

QtAudioInput::QtAudioInput(std::function<void()> beforeOpen)
    : beforeOpen_(std::move(beforeOpen)),
      tap_(std::make_shared<Tap>()),
      self_(std::make_shared<QtAudioInput*>(this)),
      worker_(makeWorker()),
      defaultInput_([this] { defaultInputsChanged(); }) {
    QObject::connect(&devices_, &QMediaDevices::audioInputsChanged, &context_,
                     [this] { defaultInputsChanged(); });
}

QtAudioInput::~QtAudioInput() {
    self_.reset();
    {
        const std::lock_guard lock(tap_->mutex);
        tap_->block = nullptr;
    }
    worker_->running->store(false);
    QThread* thread = worker_->thread.get();
    Reader* reader = worker_->reader;
    // Quit never waits on the sound server: a thread still inside an opening is left to it.
    if (worker_->lastOpening && *worker_->lastOpening == Opening::pending) {
        worker_->leftBehind->store(true);
        leaveBehind(worker_->thread.release());
        return;
    }
    QMetaObject::invokeMethod(
        reader, [reader] { reader->close(); }, Qt::QueuedConnection);
    thread->quit();
    if (!thread->wait(QDeadlineTimer(kCloseBound))) {
        qCWarning(Log::audio()).noquote()
            << QStringLiteral("audio thread did not close the input within %1 ms; leaving it")
                   .arg(kCloseBound.count());
        leaveBehind(worker_->thread.release());
    }
}

int QtAudioInput::stuckThreads() {
    return stuckThreadCount.load();
}

std::unique_ptr<QtAudioInput::Worker> QtAudioInput::makeWorker() {
    auto worker = std::make_unique<Worker>();
    worker->reader = new Reader(tap_, [running = worker->running, leftBehind = worker->leftBehind,
                                       owner = std::weak_ptr(self_)] {
        running->store(false);
        if (leftBehind->load()) {
            return;
        }
        postToMainThread([owner] {
            if (const auto self = owner.lock()) {
                (*self)->notifyObserver();
            }
        });
    });
    worker->thread->setObjectName("halvoro.audio");
    worker->reader->moveToThread(worker->thread.get());
    QObject::connect(worker->thread.get(), &QThread::finished, worker->reader,
                     &QObject::deleteLater);
    worker->thread->start(QThread::TimeCriticalPriority);
    return worker;
}

void QtAudioInput::abandonWorker() {
    const std::unique_ptr<Worker> stuck = std::exchange(worker_, makeWorker());
    stuck->leftBehind->store(true);
    stuck->running->store(false);
    qCWarning(Log::audio()).noquote()
        << QStringLiteral(
               "the sound server did not open the input within %1 ms; leaving its audio thread")
               .arg(openBound.count());
    leaveBehind(stuck->thread.release());
}

QAudioDevice QtAudioInput::defaultDevice() const {
    if (const QByteArray name = defaultInput_.current(); !name.isEmpty()) {
        for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
            if (device.id() == name) {
                return device;
            }
        }
    }
    return QMediaDevices::defaultAudioInput();
}

QAudioFormat QtAudioInput::inputFormat() {
    device_ = defaultDevice();
    if (device_.isNull()) {
        return {};
    }
    return device_.preferredFormat();
}

void QtAudioInput::installTap(int /*bufferFrames*/, const QAudioFormat& format, TapBlock block) {
    tapFormat_ = format;
    const std::lock_guard lock(tap_->mutex);
    tap_->block = std::move(block);
}

void QtAudioInput::removeTap() {
    TapBlock previous;
    {
        const std::lock_guard lock(tap_->mutex);
        previous = std::exchange(tap_->block, nullptr);
    }
}

void QtAudioInput::start(StartDone done) {
    if (device_.isNull()) {
        postTo(&context_,
               [done = std::move(done)] { done(std::unexpected(describe(QAudio::OpenError))); });
        return;
    }
    auto opening = std::make_shared<std::atomic<Opening>>(Opening::pending);
    worker_->lastOpening = opening;
    Reader* reader = worker_->reader;
    QMetaObject::invokeMethod(
        reader,
        [reader, device = device_, format = tapFormat_, beforeOpen = beforeOpen_, opening, done,
         running = worker_->running, leftBehind = worker_->leftBehind,
         owner = std::weak_ptr(self_)] {
            if (leftBehind->load()) {
                return;  // the opening's bound reports it failed
            }
            if (beforeOpen) {
                beforeOpen();
            }
            std::expected<void, QString> result = reader->open(device, format);
            if (leftBehind->load()) {
                // Another opening hung and this thread was given up on meanwhile.
                reader->close();
                result = std::unexpected(describe(QAudio::FatalError));
            }
            Opening expected = Opening::pending;
            if (!opening->compare_exchange_strong(expected, Opening::answered)) {
                // Its bound passed: the start has failed already.
                reader->close();
                return;
            }
            running->store(result.has_value());
            postToMainThread([owner, done, result] {
                const auto self = owner.lock();
                if (!self) {
                    return;
                }
                done(result);
                // A default input chosen while the device opened is learnt only now.
                if (result) {
                    (*self)->defaultInputsChanged();
                }
            });
        },
        Qt::QueuedConnection);
    // Precise: a coarse timer of this length may fire up to 150 ms before the bound.
    QTimer::singleShot(
        openBound, Qt::PreciseTimer, &context_,
        [this, opening, done, leftBehind = worker_->leftBehind] {
            Opening expected = Opening::pending;
            if (!opening->compare_exchange_strong(expected, Opening::abandoned)) {
                return;
            }
            // Unless an earlier opening got its thread given up on already.
            if (!leftBehind->load()) {
                abandonWorker();
            }
            done(std::unexpected(QCoreApplication::translate(
                "QtAudioInput", "The sound server did not open the input in time.")));
        });
}

void QtAudioInput::stop() {
    closeSource();
}

bool QtAudioInput::isRunning() const {
    return worker_->running->load();
}

std::unique_ptr<AudioInput::Observation> QtAudioInput::observeConfigurationChanges(
    std::function<void()> onChange) {
    observer_->handler = std::make_shared<std::function<void()>>(std::move(onChange));
    return std::make_unique<Registration>(observer_, observer_->handler);
}

void QtAudioInput::defaultInputsChanged() {
    const QAudioDevice current = defaultDevice();
    if (current.id() == device_.id() &&
        (current.isNull() || current.preferredFormat() == device_.preferredFormat())) {
        return;
    }
    // Like a hardware reconfiguration, the change stops the source; the observer reopens
    // it on the new default input.
    if (isRunning()) {
        closeSource();
    }
    notifyObserver();
}

void QtAudioInput::closeSource() {
    worker_->running->store(false);
    // Queued behind any open still under way, so it closes what that opens.
    Reader* reader = worker_->reader;
    QMetaObject::invokeMethod(
        reader,
        [reader, running = worker_->running] {
            reader->close();
            running->store(false);
        },
        Qt::QueuedConnection);
}

void QtAudioInput::notifyObserver() {
    // A copy, so the observer may unregister itself while it runs.
    if (const auto observer = observer_->handler) {
        (*observer)();
    }
}

}  // namespace halvoro
