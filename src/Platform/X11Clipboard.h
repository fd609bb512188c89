#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace halvoro {

// The X11 CLIPBOARD selection, read and owned through a connection of our own that a
// dedicated thread serves, so what we put there stays available to other applications
// whichever thread wrote it and whatever the rest of the process is doing.
//
// Public calls may come from any thread; each is carried out on the clipboard thread and
// waited for with a timeout.
class X11Clipboard {
  public:
    using Formats = std::map<QString, QByteArray>;  // target name -> bytes

    // One clipboard per process, kept until the process ends; none without a display.
    // If the display goes away, calls answer as for an unreadable clipboard.
    static std::shared_ptr<X11Clipboard> shared();

    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // What the current owner offers, as needed to give the same content back: every text,
    // rich-text, URI-list and other target, and of the images one lossless format (PNG
    // first) rather than every conversion the owner can make. An empty list when nobody
    // owns the clipboard (or it holds nothing). None unless it was read whole: within 4.5 s,
    // at most 64 MiB in all, from an owner that stayed the same throughout.
    std::optional<std::vector<Formats>> read();
    // Takes the clipboard with these formats; an empty map leaves it empty.
    void write(const Formats& formats);
    // Moves on every change of the clipboard's owner or contents, our writes included;
    // -1 when the clipboard thread did not answer in time.
    std::int64_t changeCount();

    // Fetches of the content we own, counted from a watch: the paste strategy puts the
    // user's clipboard back only once the application it pasted into took our text.
    struct Watch {
        std::uint64_t mark = 0;
        std::int64_t changes = -1;  // the write whose content counts
        unsigned long client = 0;   // the X client holding the input focus; 0 for any
    };
    enum class Fetched { byFocused, byAnother, none };
    // Counts from now on the fetches of what we own at this moment, made by the client that
    // holds the input focus. Only a request for the content counts (not for TARGETS or
    // TIMESTAMP), once its data is out: for an incremental transfer, its last piece.
    Watch watchFetches();
    // Waits until the watched client fetched the content, or `timeout` passes; then says
    // whether another client fetched it meanwhile.
    Fetched waitForFetch(const Watch& watch, std::chrono::nanoseconds timeout);

  private:
    struct Connection;
    struct FetchLog {
        struct Entry {
            std::uint64_t sequence;
            std::int64_t changes;
            unsigned long client;
        };
        std::mutex mutex;
        std::condition_variable fetched;
        std::uint64_t sequence = 0;
        std::deque<Entry> entries;  // the latest ones only
        void record(std::int64_t changes, unsigned long client);
    };
    X11Clipboard() = default;
    bool start();
    void serve();
    // Runs `task` on the clipboard thread; false when it did not finish in time.
    bool call(std::function<void(Connection&)> task);

    std::unique_ptr<Connection> connection_;
    std::thread thread_;
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::deque<std::function<void(Connection&)>> tasks_;
    FetchLog fetches_;
};

}  // namespace halvoro
