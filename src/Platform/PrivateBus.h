#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct DBusConnection;
struct DBusMessage;

namespace halvoro {

// A D-Bus message owned by this handle (libdbus reference counting).
class BusMessage {
  public:
    BusMessage() = default;
    // Takes over one reference.
    explicit BusMessage(DBusMessage* message) : message_(message) {}
    BusMessage(const BusMessage&) = delete;
    BusMessage& operator=(const BusMessage&) = delete;
    BusMessage(BusMessage&& other) noexcept : message_(std::exchange(other.message_, nullptr)) {}
    BusMessage& operator=(BusMessage&& other) noexcept;
    ~BusMessage();

    static BusMessage methodCall(const QString& service, const QString& path,
                                 const QString& interface, const QString& method);

    DBusMessage* get() const { return message_; }
    explicit operator bool() const { return message_ != nullptr; }

    // Arguments, appended in order. A variant holds one boolean.
    BusMessage& add(const QString& value);
    BusMessage& add(std::int32_t value);
    BusMessage& addVariant(bool value);

  private:
    DBusMessage* message_ = nullptr;
};

// The arguments of a reply, read with their types checked: a value of another type reads
// as none, never as a default.
class BusReply {
  public:
    BusReply() = default;
    explicit BusReply(BusMessage message) : message_(std::move(message)) {}

    // The first argument; a variant ("v") is opened first.
    std::optional<QString> string() const;
    std::optional<std::int32_t> int32() const;
    std::optional<std::uint32_t> uint32() const;
    std::optional<bool> boolean() const;
    std::optional<std::vector<std::uint32_t>> uint32s() const;
    std::optional<std::vector<QString>> strings() const;
    // An object reference "(so)".
    struct Reference {
        QString service;
        QString path;
    };
    std::optional<Reference> reference() const;
    // An array of references "a(so)", at most `limit` of them.
    std::optional<std::vector<Reference>> references(std::size_t limit) const;
    // The first two arguments as 32-bit integers (a range).
    std::optional<std::pair<std::int32_t, std::int32_t>> int32Pair() const;
    // "a{sv}": the booleans among the values, by key.
    std::optional<std::vector<std::pair<QString, bool>>> booleanMap() const;

    const BusMessage& message() const { return message_; }

  private:
    BusMessage message_;
};

// A private connection to one bus over libdbus, made and used on one thread. Everything it
// does has a deadline: connecting, authenticating and the bus's greeting included, so a
// bus whose daemon stopped costs at most that deadline and never holds another thread
// (Qt's D-Bus thread serves every QtDBus connection of the process; none of this uses it).
class PrivateBus {
  public:
    using Clock = std::chrono::steady_clock;

    // None when the bus cannot be reached or greeted before `deadline`; `why` says what, and
    // `unanswered` whether the bus took the connection but left the greeting unanswered (a
    // daemon that hangs, not one that is missing).
    static std::unique_ptr<PrivateBus> open(const QString& address, Clock::time_point deadline,
                                            QString* why = nullptr, bool* unanswered = nullptr);
    // The session bus of DBUS_SESSION_BUS_ADDRESS.
    static std::unique_ptr<PrivateBus> openSession(Clock::time_point deadline,
                                                   QString* why = nullptr,
                                                   bool* unanswered = nullptr);
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    struct Result {
        // Empty on success, else the error's name (org.freedesktop.DBus.Error.NoReply on a
        // timeout).
        QString error;
        BusReply reply;
        bool ok() const { return error.isEmpty(); }
        bool unanswered() const;
    };

    // Sends `message` and waits for its reply at most `timeout`.
    Result call(const BusMessage& message, std::chrono::milliseconds timeout);
    // Sends without waiting; the serial of the message, 0 when it could not be queued.
    std::uint32_t send(const BusMessage& message);

    bool connected() const;
    // The socket, to wait on it; -1 when there is none.
    int fd() const;
    // Whether messages wait to be written.
    bool hasOutgoing() const;
    // Reads what has arrived without waiting; the messages not consumed by a call, in order.
    std::vector<BusMessage> takeIncoming();
    DBusConnection* get() const { return connection_; }

  private:
    explicit PrivateBus(DBusConnection* connection) : connection_(connection) {}
    DBusConnection* connection_;
    // What arrived while a call waited for its reply.
    std::deque<BusMessage> stash_;
};

}  // namespace halvoro
