#include "AudioEngine/QtAudioInput.h"

#include <QAudioSource>
#include <QCoreApplication>
#include <QIODevice>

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

}  // namespace

// Owns the QAudioSource on the audio thread and passes whole frames to the tap.
class QtAudioInput::Reader : public QObject {
  public:
    Reader(std::function<void(std::span<const std::byte>)> deliver, std::function<void()> lost)
        : deliver_(std::move(deliver)), lost_(std::move(lost)) {}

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
        deliver_(std::as_bytes(std::span(pending_.constData(), static_cast<std::size_t>(whole))));
        pending_.remove(0, whole);
    }

    std::function<void(std::span<const std::byte>)> deliver_;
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

QtAudioInput::QtAudioInput()
    : reader_(new Reader([this](std::span<const std::byte> frames) { deliver(frames); },
                         [this] {
                             running_ = false;
                             postTo(&context_, [this] { notifyObserver(); });
                         })),
      defaultInput_([this] { defaultInputsChanged(); }) {
    thread_.setObjectName("halvoro.audio");
    reader_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, reader_, &QObject::deleteLater);
    thread_.start(QThread::TimeCriticalPriority);
    QObject::connect(&devices_, &QMediaDevices::audioInputsChanged, &context_,
                     [this] { defaultInputsChanged(); });
}

QtAudioInput::~QtAudioInput() {
    running_ = false;
    QMetaObject::invokeMethod(
        reader_, [this] { reader_->close(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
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
    const std::lock_guard lock(tapMutex_);
    tap_ = std::move(block);
}

void QtAudioInput::removeTap() {
    TapBlock previous;
    {
        const std::lock_guard lock(tapMutex_);
        previous = std::exchange(tap_, nullptr);
    }
}

void QtAudioInput::start(StartDone done) {
    if (device_.isNull()) {
        postTo(&context_,
               [done = std::move(done)] { done(std::unexpected(describe(QAudio::OpenError))); });
        return;
    }
    QMetaObject::invokeMethod(
        reader_,
        [this, device = device_, format = tapFormat_, done = std::move(done)] {
            auto result = reader_->open(device, format);
            running_ = result.has_value();
            postTo(&context_, [done, result = std::move(result)] { done(result); });
        },
        Qt::QueuedConnection);
}

void QtAudioInput::stop() {
    closeSource();
}

bool QtAudioInput::isRunning() const {
    return running_;
}

std::unique_ptr<AudioInput::Observation> QtAudioInput::observeConfigurationChanges(
    std::function<void()> onChange) {
    observer_->handler = std::make_shared<std::function<void()>>(std::move(onChange));
    return std::make_unique<Registration>(observer_, observer_->handler);
}

void QtAudioInput::deliver(std::span<const std::byte> frames) {
    const std::lock_guard lock(tapMutex_);
    if (tap_) {
        tap_(frames);
    }
}

void QtAudioInput::defaultInputsChanged() {
    const QAudioDevice current = defaultDevice();
    if (current.id() == device_.id() &&
        (current.isNull() || current.preferredFormat() == device_.preferredFormat())) {
        return;
    }
    // Like a hardware reconfiguration, the change stops the source; the observer reopens
    // it on the new default input.
    if (running_) {
        closeSource();
    }
    notifyObserver();
}

void QtAudioInput::closeSource() {
    running_ = false;
    // Queued behind any open still under way, so it closes what that opens.
    QMetaObject::invokeMethod(
        reader_,
        [this] {
            reader_->close();
            running_ = false;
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
