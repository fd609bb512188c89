/*
 * Wraps libdbus for a private connection whose waits are bounded by time. BusMessage owns one
 * DBusMessage reference and builds method calls from validated names. BusReply reads typed first
 * arguments out of a reply. PrivateBus opens a connection, greets the bus by hand, and makes calls
 * that never wait beyond a deadline. call() sends and then pumps the socket for at most the time
 * left, stashing every message that is not the awaited reply. takeIncoming() hands back the stash
 * first, then whatever the socket holds now.
 */
#include "Platform/PrivateBus.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cstdlib>

namespace halvoro {

namespace {

// Scoped holder for a DBusError: initialised on construction, freed on destruction, and not
// copyable, so it is freed exactly once.
class Error {
  public:
    Error() { dbus_error_init(&error_); }
    ~Error() { dbus_error_free(&error_); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    DBusError* get() { return &error_; }
    bool set() const { return dbus_error_is_set(&error_) != 0; }
    QString name() const { return QString::fromUtf8(error_.name ? error_.name : ""); }
    // Falls back to the error name and then to an empty string, so a failure carries the message
    // or at least the name when libdbus filled either.
    QString text() const {
        return QString::fromUtf8(error_.message ? error_.message : error_.name ? error_.name : "");
    }

  private:
    DBusError error_;
};

// Milliseconds until the deadline, clamped at 0: a deadline 1500 ms in the past gives 0, so
// libdbus is never handed a negative time-out.
int remainingMs(PrivateBus::Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - PrivateBus::Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// The first argument, a variant opened; false when there is none.
bool firstArgument(DBusMessage* message, DBusMessageIter* out) {
    if (message == nullptr || !dbus_message_iter_init(message, out)) {
        return false;
    }
    // Unwrapping one variant level lets each typed reader accept a plain argument and the same
    // value wrapped in a variant alike.
    if (dbus_message_iter_get_arg_type(out) == DBUS_TYPE_VARIANT) {
        DBusMessageIter inner;
        dbus_message_iter_recurse(out, &inner);
        *out = inner;
    }
    return true;
}

template <typename T>
std::optional<T> basic(DBusMessageIter* iter, int type) {
    // A type mismatch gives nullopt instead of reading a value of the wrong size into value.
    if (dbus_message_iter_get_arg_type(iter) != type) {
        return std::nullopt;
    }
    T value{};
    dbus_message_iter_get_basic(iter, &value);
    return value;
}

std::optional<QString> stringAt(DBusMessageIter* iter) {
    const int type = dbus_message_iter_get_arg_type(iter);
    // Object paths are read as strings too, which referenceAt relies on for its path field.
    if (type != DBUS_TYPE_STRING && type != DBUS_TYPE_OBJECT_PATH) {
        return std::nullopt;
    }
    const char* value = nullptr;
    dbus_message_iter_get_basic(iter, &value);
    return QString::fromUtf8(value ? value : "");
}

// Reads a struct whose first two fields are a string and an object path. Further fields are
// ignored, and a struct of any other shape gives nullopt.
std::optional<BusReply::Reference> referenceAt(DBusMessageIter* iter) {
    if (dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_STRUCT) {
        return std::nullopt;
    }
    DBusMessageIter fields;
    dbus_message_iter_recurse(iter, &fields);
    if (dbus_message_iter_get_arg_type(&fields) != DBUS_TYPE_STRING) {
        return std::nullopt;
    }
    BusReply::Reference ref;
    // The type check above guarantees a string here, so the optional is never empty.
    ref.service = *stringAt(&fields);
    if (!dbus_message_iter_next(&fields) ||
        dbus_message_iter_get_arg_type(&fields) != DBUS_TYPE_OBJECT_PATH) {
        return std::nullopt;
    }
    ref.path = *stringAt(&fields);
    return ref;
}

}  // namespace

// Releases this message's own reference before taking the other's. Self-assignment does nothing,
// and the source is left empty so its destructor does not unref twice.
BusMessage& BusMessage::operator=(BusMessage&& other) noexcept {
    if (this != &other) {
        if (message_) {
            dbus_message_unref(message_);
        }
        message_ = std::exchange(other.message_, nullptr);
    }
    return *this;
}

BusMessage::~BusMessage() {
    if (message_) {
        dbus_message_unref(message_);
    }
}

BusMessage BusMessage::methodCall(const QString& service, const QString& path,
                                  const QString& interface, const QString& method) {
    // libdbus aborts on a malformed name or path: names that came from another
    // application are checked first.
    const QByteArray s = service.toUtf8();
    const QByteArray p = path.toUtf8();
    const QByteArray i = interface.toUtf8();
    const QByteArray m = method.toUtf8();
    if (!dbus_validate_bus_name(s.constData(), nullptr) ||
        !dbus_validate_path(p.constData(), nullptr) ||
        !dbus_validate_interface(i.constData(), nullptr) ||
        !dbus_validate_member(m.constData(), nullptr)) {
        // An empty message: add() on it does nothing, and PrivateBus::call answers InvalidArgs
        // without sending anything.
        return BusMessage();
    }
    return BusMessage(
        dbus_message_new_method_call(s.constData(), p.constData(), i.constData(), m.constData()));
}

BusMessage& BusMessage::add(const QString& value) {
    if (message_) {
        // libdbus aborts on invalid UTF-8; QString's conversion never produces any.
        const QByteArray utf8 = value.toUtf8();
        const char* data = utf8.constData();
        // Appends after earlier arguments, so the order of the add calls is the order of the
        // arguments. utf8 must stay alive until the call returns, because only a pointer to its
        // data is passed.
        dbus_message_append_args(message_, DBUS_TYPE_STRING, &data, DBUS_TYPE_INVALID);
    }
    return *this;
}

BusMessage& BusMessage::add(std::int32_t value) {
    if (message_) {
        const dbus_int32_t v = value;
        dbus_message_append_args(message_, DBUS_TYPE_INT32, &v, DBUS_TYPE_INVALID);
    }
    return *this;
}

BusMessage& BusMessage::addVariant(bool value) {
    if (message_) {
        DBusMessageIter iter;
        DBusMessageIter variant;
        dbus_message_iter_init_append(message_, &iter);
        const dbus_bool_t v = value ? TRUE : FALSE;
        // Opening a variant needs the contained signature, here the single boolean type code.
        dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, DBUS_TYPE_BOOLEAN_AS_STRING,
                                         &variant);
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &v);
        dbus_message_iter_close_container(&iter, &variant);
    }
    return *this;
}

std::optional<QString> BusReply::string() const {
    DBusMessageIter iter;
    return firstArgument(message_.get(), &iter) ? stringAt(&iter) : std::nullopt;
}

std::optional<std::int32_t> BusReply::int32() const {
    DBusMessageIter iter;
    if (!firstArgument(message_.get(), &iter)) {
        return std::nullopt;
    }
    return basic<dbus_int32_t>(&iter, DBUS_TYPE_INT32);
}

std::optional<std::uint32_t> BusReply::uint32() const {
    DBusMessageIter iter;
    if (!firstArgument(message_.get(), &iter)) {
        return std::nullopt;
    }
    return basic<dbus_uint32_t>(&iter, DBUS_TYPE_UINT32);
}

std::optional<bool> BusReply::boolean() const {
    DBusMessageIter iter;
    if (!firstArgument(message_.get(), &iter)) {
        return std::nullopt;
    }
    const auto value = basic<dbus_bool_t>(&iter, DBUS_TYPE_BOOLEAN);
    // dbus_bool_t is an integer, so any nonzero value counts as true.
    return value ? std::optional<bool>(*value != 0) : std::nullopt;
}

std::optional<std::vector<std::uint32_t>> BusReply::uint32s() const {
    DBusMessageIter iter;
    if (!firstArgument(message_.get(), &iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_ARRAY ||
        dbus_message_iter_get_element_type(&iter) != DBUS_TYPE_UINT32) {
        return std::nullopt;
    }
    DBusMessageIter items;
    dbus_message_iter_recurse(&iter, &items);
    std::vector<std::uint32_t> values;
    // Stops at the end of the array, where the iterator's type becomes invalid.
    while (dbus_message_iter_get_arg_type(&items) == DBUS_TYPE_UINT32) {
        dbus_uint32_t v = 0;
        dbus_message_iter_get_basic(&items, &v);
        values.push_back(v);
        dbus_message_iter_next(&items);
    }
    return values;
}

std::optional<std::vector<QString>> BusReply::strings() const {
    DBusMessageIter iter;
    if (!firstArgument(message_.get(), &iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_ARRAY ||
        dbus_message_iter_get_element_type(&iter) != DBUS_TYPE_STRING) {
        return std::nullopt;
    }
    DBusMessageIter items;
    dbus_message_iter_recurse(&iter, &items);
    std::vector<QString> values;
    // Also stops when next() reports no further element, after the last item has been taken.
    while (auto value = stringAt(&items)) {
        values.push_back(*value);
        if (!dbus_message_iter_next(&items)) {
            break;
        }
    }
    return values;
}

std::optional<BusReply::Reference> BusReply::reference() const {
    DBusMessageIter iter;
    return firstArgument(message_.get(), &iter) ? referenceAt(&iter) : std::nullopt;
}

// Reads at most limit structs and ignores the rest of a longer array, so limit 0 gives an empty
// list for any struct array. A malformed element fails the whole read instead of returning a
// partial list.
std::optional<std::vector<BusReply::Reference>> BusReply::references(std::size_t limit) const {
    DBusMessageIter iter;
    if (!firstArgument(message_.get(), &iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_ARRAY ||
        dbus_message_iter_get_element_type(&iter) != DBUS_TYPE_STRUCT) {
        return std::nullopt;
    }
    DBusMessageIter items;
    dbus_message_iter_recurse(&iter, &items);
    std::vector<Reference> refs;
    while (refs.size() < limit && dbus_message_iter_get_arg_type(&items) == DBUS_TYPE_STRUCT) {
        auto ref = referenceAt(&items);
        if (!ref) {
            return std::nullopt;
        }
        refs.push_back(std::move(*ref));
        dbus_message_iter_next(&items);
    }
    return refs;
}

// Reads the first two arguments as int32: a reply of (3, 7) gives {3, 7}. A single argument, or a
// second that is not int32, gives nullopt.
std::optional<std::pair<std::int32_t, std::int32_t>> BusReply::int32Pair() const {
    DBusMessageIter iter;
    if (!firstArgument(message_.get(), &iter)) {
        return std::nullopt;
    }
    const auto first = basic<dbus_int32_t>(&iter, DBUS_TYPE_INT32);
    if (!first || !dbus_message_iter_next(&iter)) {
        return std::nullopt;
    }
    const auto second = basic<dbus_int32_t>(&iter, DBUS_TYPE_INT32);
    if (!second) {
        return std::nullopt;
    }
    return std::pair{*first, *second};
}

// Unlike references(), a bad entry is skipped rather than failing the read: only entries whose
// value is a variant holding a boolean are kept, so a map of mixed types yields just its boolean
// entries.
std::optional<std::vector<std::pair<QString, bool>>> BusReply::booleanMap() const {
    DBusMessageIter iter;
    if (!firstArgument(message_.get(), &iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_ARRAY ||
        dbus_message_iter_get_element_type(&iter) != DBUS_TYPE_DICT_ENTRY) {
        return std::nullopt;
    }
    DBusMessageIter entries;
    dbus_message_iter_recurse(&iter, &entries);
    std::vector<std::pair<QString, bool>> values;
    while (dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY) {
        DBusMessageIter entry;
        dbus_message_iter_recurse(&entries, &entry);
        const auto key = stringAt(&entry);
        if (key && dbus_message_iter_next(&entry) &&
            dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_VARIANT) {
            DBusMessageIter value;
            dbus_message_iter_recurse(&entry, &value);
            if (const auto flag = basic<dbus_bool_t>(&value, DBUS_TYPE_BOOLEAN)) {
                values.emplace_back(*key, *flag != 0);
            }
        }
        dbus_message_iter_next(&entries);
    }
    return values;
}

// Counts the local wait expiring (NoReply) and the bus's own time-out errors alike as no answer,
// as distinct from a refusal.
bool PrivateBus::Result::unanswered() const {
    return error == QLatin1String(DBUS_ERROR_NO_REPLY) ||
           error == QLatin1String(DBUS_ERROR_TIMEOUT) ||
           error == QLatin1String(DBUS_ERROR_TIMED_OUT);
}

std::unique_ptr<PrivateBus> PrivateBus::open(const QString& address, Clock::time_point deadline,
                                             QString* why, bool* unanswered) {
    // Cleared first, so the caller can read it after any return.
    if (unanswered) {
        *unanswered = false;
    }
    const auto fail = [why](const QString& reason) -> std::unique_ptr<PrivateBus> {
        if (why) {
            *why = reason;
        }
        return nullptr;
    };
    // An empty address, such as an unset environment variable, fails before libdbus is touched.
    if (address.isEmpty()) {
        return fail(QStringLiteral("no bus address"));
    }
    Error error;
    DBusConnection* connection =
        dbus_connection_open_private(address.toUtf8().constData(), error.get());
    if (connection == nullptr) {
        return fail(error.text());
    }
    // Owned from here on, so every later failure closes and unrefs the connection through the
    // destructor.
    std::unique_ptr<PrivateBus> bus(new PrivateBus(connection));
    // Keeps a dropped bus connection from ending the whole process.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    // The greeting by hand rather than dbus_bus_register(), which waits without a bound
    // for a daemon that accepted the socket but does not answer.
    const BusMessage hello =
        BusMessage::methodCall(QStringLiteral(DBUS_SERVICE_DBUS), QStringLiteral(DBUS_PATH_DBUS),
                               QStringLiteral(DBUS_INTERFACE_DBUS), QStringLiteral("Hello"));
    // A deadline already passed counts as unanswered, like a greeting that timed out.
    const int left = remainingMs(deadline);
    if (left <= 0) {
        if (unanswered) {
            *unanswered = true;
        }
        return fail(QStringLiteral("no time left to greet the bus"));
    }
    const Result greeted = bus->call(hello, std::chrono::milliseconds(left));
    if (greeted.unanswered()) {
        if (unanswered) {
            *unanswered = true;
        }
        // Before authentication the reason names that step; after it, the check below reports the
        // call's error.
        if (!dbus_connection_get_is_authenticated(connection)) {
            return fail(QStringLiteral("the bus did not authenticate us in time"));
        }
    }
    const auto name = greeted.reply.string();
    if (!greeted.ok() || !name) {
        return fail(greeted.ok() ? QStringLiteral("the bus gave no name") : greeted.error);
    }
    // Records the name the bus assigned, since the greeting was sent by hand rather than through
    // dbus_bus_register.
    dbus_bus_set_unique_name(connection, name->toUtf8().constData());
    return bus;
}

std::unique_ptr<PrivateBus> PrivateBus::openSession(Clock::time_point deadline, QString* why,
                                                    bool* unanswered) {
    // An unset variable reads as empty and fails with "no bus address".
    return open(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), deadline, why, unanswered);
}

// A private connection has to be closed before its last reference is dropped.
PrivateBus::~PrivateBus() {
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
}

PrivateBus::Result PrivateBus::call(const BusMessage& message, std::chrono::milliseconds timeout) {
    // An empty message, from a rejected name, never reaches the wire.
    if (!message) {
        return {QStringLiteral(DBUS_ERROR_INVALID_ARGS), {}};
    }
    const auto deadline = Clock::now() + timeout;
    // Not libdbus's blocking call: it first flushes without a bound, which waits forever
    // while a stopped daemon has not finished authenticating us.
    const std::uint32_t serial = send(message);
    // send() gives 0 when dbus_connection_send fails, which it does only for lack of memory.
    if (serial == 0) {
        return {QStringLiteral(DBUS_ERROR_NO_MEMORY), {}};
    }
    for (;;) {
        // Drains what has already been read before waiting again. Any other message, such as a
        // signal or a reply to an earlier send, is stashed in arrival order for takeIncoming.
        while (DBusMessage* arrived = dbus_connection_pop_message(connection_)) {
            if (dbus_message_get_reply_serial(arrived) != serial) {
                stash_.emplace_back(arrived);
                continue;
            }
            // Wrapped before either return, so the popped message is released on both paths.
            BusMessage reply(arrived);
            if (dbus_message_get_type(arrived) == DBUS_MESSAGE_TYPE_ERROR) {
                return {QString::fromUtf8(dbus_message_get_error_name(arrived)), {}};
            }
            return {{}, BusReply(std::move(reply))};
        }
        if (!connected()) {
            return {QStringLiteral(DBUS_ERROR_DISCONNECTED), {}};
        }
        const int left = remainingMs(deadline);
        if (left <= 0) {
            // Reported as NoReply, which Result::unanswered counts as no answer.
            return {QStringLiteral(DBUS_ERROR_NO_REPLY), {}};
        }
        // Waits at most the time left for the socket, flushing the outgoing call as it goes. With
        // 40 ms left it blocks for no more than 40 ms before the loop drains and checks again.
        dbus_connection_read_write(connection_, left);
    }
}

std::uint32_t PrivateBus::send(const BusMessage& message) {
    dbus_uint32_t serial = 0;
    if (!message || !dbus_connection_send(connection_, message.get(), &serial)) {
        return 0;
    }
    return serial;
}

bool PrivateBus::connected() const {
    return dbus_connection_get_is_connected(connection_) != 0;
}

// -1 when libdbus reports no socket for the connection.
int PrivateBus::fd() const {
    int socket = -1;
    return dbus_connection_get_socket(connection_, &socket) ? socket : -1;
}

// True while sent messages are still queued, for example after send() and before the socket has
// been written.
bool PrivateBus::hasOutgoing() const {
    return dbus_connection_has_messages_to_send(connection_) != 0;
}

std::vector<BusMessage> PrivateBus::takeIncoming() {
    std::vector<BusMessage> messages;
    // Messages stashed by earlier calls come first, which keeps arrival order.
    for (BusMessage& stashed : stash_) {
        messages.push_back(std::move(stashed));
    }
    stash_.clear();
    // Each round reads what the socket holds; stops when a round brings nothing new.
    for (int round = 0; round < 64; ++round) {
        // read_write returns false once the connection is closed, which ends the reading.
        if (!dbus_connection_read_write(connection_, 0)) {
            break;
        }
        const std::size_t before = messages.size();
        while (DBusMessage* message = dbus_connection_pop_message(connection_)) {
            messages.emplace_back(message);
        }
        if (messages.size() == before) {
            break;
        }
    }
    return messages;
}

}  // namespace halvoro
