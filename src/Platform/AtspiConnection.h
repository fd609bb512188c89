#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <atomic>
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Platform/AtspiOptions.h"
#include "Platform/PrivateBus.h"

namespace halvoro {

// The reader's connection to the accessibility bus, made when a use needs it, and the
// questions it asks there. One thread only.
//
// Each use has a deadline and a budget of messages. An application (or the bus) that leaves
// a message unanswered is skipped for the rest of the use and pinged in the background
// until it answers again.
class AtspiConnection {
  public:
    using Clock = PrivateBus::Clock;
    using Ref = BusReply::Reference;

    // The status of a question about a name that is not on the bus (any more).
    static constexpr int kNameHasNoOwner = -3;

    struct Answer {
        // 0, or the bus's error type (QDBusError::ErrorType), kNameHasNoOwner, or -1 where
        // it gave none.
        int status = 0;
        BusReply reply;
        bool ok() const { return status == 0; }
    };

    AtspiConnection(const AtspiOptions& options, std::atomic<std::uint64_t>& messages);

    // A fresh use with its own deadline and budget; connects when needed.
    bool begin(Clock::time_point deadline);

    // The largest message taken while a question waits for its answer, in bytes: libdbus
    // drops the connection at the header of a longer one, before reading its body, so an
    // application answering with far more than it was asked costs no memory of that size.
    // The connection is made again by the next use.
    // Any answer: a whole document's text, a long list of children.
    static constexpr long kAnyReply = 64L * 1024 * 1024;
    // An answer of a few numbers or names.
    static constexpr long kShortReply = 64L * 1024;

    Answer ask(const Ref& to, const QString& interface, const QString& method,
               const std::function<void(BusMessage&)>& arguments = {}, long replyLimit = kAnyReply);
    Answer property(const Ref& of, const QString& interface, const QString& name);
    // GetText from `start` to `end` (-1: to the end): a reply holding more characters than
    // the range is cut to it, and one of a size that no such text has is refused. None
    // when the reply is not a text.
    std::optional<QString> text(const Ref& of, std::int32_t start, std::int32_t end);

    // Whether this use may still send.
    bool spent() const { return budget_ <= 0 || Clock::now() >= deadline_; }

    std::optional<std::vector<std::uint32_t>> states(const Ref& of);
    bool implements(const Ref& of, const QString& interface);
    std::optional<std::vector<Ref>> children(const Ref& of);
    std::optional<std::int32_t> intProperty(const Ref& of, const QString& interface,
                                            const QString& name);
    // A text of embedded objects only (a web document around its text area) is not a
    // field. `count` is the text's CharacterCount; only a short text is fetched to tell.
    bool embeddedObjectsOnly(const Ref& node, std::int64_t count);

    // The process behind a connection, else the bus's error status. Unique names are never
    // reused, so a process is asked once; a failure is not asked again in the same use.
    std::expected<std::int64_t, int> processOf(const QString& service);
    // A name that left the bus: its process is forgotten.
    void forget(const QString& service) { pids_.erase(service); }

    // Reads what arrived since the last look: answers to pings are taken here, the signals
    // are returned in order.
    std::vector<BusMessage> drain();

    // Counts the connections made: names seen on an earlier one mean nothing on this one.
    std::uint64_t generation() const { return generation_; }

    // The processes whose messages are unanswered; the bus itself counts as any process.
    std::pair<std::set<std::int64_t>, bool> unanswered() const;
    bool probing() const { return !probes_.empty(); }

    // The connection's socket, -1 without one, and whether it has messages to write: what
    // to wait on between uses.
    int fd() const { return bus_ ? bus_->fd() : -1; }
    bool wantsWrite() const { return bus_ && bus_->hasOutgoing(); }

  private:
    void connect();
    QString busAddress(Clock::time_point deadline, QString* why) const;
    std::uint32_t send(const Ref& to, const QString& interface, const QString& method,
                       const QString& argument = {});
    void startProbe(const QString& service);
    void probeAnswer(DBusMessage* message, bool error);

    const AtspiOptions& options_;
    std::atomic<std::uint64_t>& messages_;
    std::unique_ptr<PrivateBus> bus_;
    std::uint64_t generation_ = 0;
    Clock::time_point retryAt_{};
    bool failing_ = false;
    Clock::time_point deadline_{};
    int budget_ = 0;
    QSet<QString> unansweredInUse_;
    QHash<QString, QSet<QString>> interfaces_;
    std::map<QString, std::uint32_t> probes_;
    std::map<QString, std::int64_t> pids_;
    QHash<QString, int> failedLookups_;
};

}  // namespace halvoro
