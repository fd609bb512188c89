#pragma once

#include <QByteArray>
#include <deque>
#include <functional>
#include <mutex>

namespace halvoro {

// One item for the recognition connection: an audio chunk, or a voiced marker.
struct SendItem {
    enum class Kind { audio, voiced };
    Kind kind = Kind::audio;
    QByteArray audio;

    bool operator==(const SendItem&) const = default;
};

// The hand-off from the audio thread to the connection's owner. Producers only take a
// short lock to append; they never wait for the consumer and nothing is dropped while
// the queue is open. The first item after each `take` calls `wake` (on the producer's
// thread) so that the owner schedules one drain, however many items follow.
//
// States: absent (no exchange: items are ignored) -> open -> finished (later items are
// discarded; the consumer sees `finished` once it has taken everything before it).
class ASRSendQueue {
  public:
    explicit ASRSendQueue(std::function<void()> wake);

    ASRSendQueue(const ASRSendQueue&) = delete;
    ASRSendQueue& operator=(const ASRSendQueue&) = delete;

    // Owner side.
    void open();    // a new, empty queue; whatever the previous one held is dropped
    void finish();  // ends the queue behind everything put so far
    void close();   // no queue any more; drops what it held

    // Any thread; never blocks on the consumer.
    void put(SendItem item);

    struct Batch {
        std::deque<SendItem> items;
        bool finished = false;  // the queue ends after `items`
    };
    // Everything put since the last take, in order; re-arms the wake.
    Batch take();

  private:
    enum class State { absent, open, finished };

    const std::function<void()> wake_;
    std::mutex mutex_;
    State state_ = State::absent;
    std::deque<SendItem> items_;
    bool wakePending_ = false;
};

}  // namespace halvoro
