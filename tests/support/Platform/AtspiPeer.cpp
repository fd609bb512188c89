#include "AtspiPeer.h"

#include <dbus/dbus.h>

namespace halvoro::test {

namespace {

const char* const kPathPrefix = "/org/a11y/atspi/accessible/";

// libdbus copies the string while appending, so `utf8` only has to live through this call.
void appendString(DBusMessageIter* iter, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    const char* data = utf8.constData();
    dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &data);
}

// An AT-SPI object reference is a struct of bus name and object path, signature "(so)".
void appendReference(DBusMessageIter* iter, const QString& service, const QString& path) {
    DBusMessageIter fields;
    dbus_message_iter_open_container(iter, DBUS_TYPE_STRUCT, nullptr, &fields);
    appendString(&fields, service);
    const QByteArray p = path.toUtf8();
    const char* data = p.constData();
    dbus_message_iter_append_basic(&fields, DBUS_TYPE_OBJECT_PATH, &data);
    dbus_message_iter_close_container(iter, &fields);
}

void appendInt(DBusMessageIter* iter, dbus_int32_t value) {
    dbus_message_iter_append_basic(iter, DBUS_TYPE_INT32, &value);
}

void appendBool(DBusMessageIter* iter, bool value) {
    const dbus_bool_t v = value ? TRUE : FALSE;
    dbus_message_iter_append_basic(iter, DBUS_TYPE_BOOLEAN, &v);
}

// Only INT32 arguments are collected, in order; a call with arguments (s, i, i) gives two values,
// and one with no arguments gives none.
std::vector<dbus_int32_t> intArguments(DBusMessage* message) {
    std::vector<dbus_int32_t> values;
    DBusMessageIter iter;
    if (!dbus_message_iter_init(message, &iter)) {
        return values;
    }
    do {
        if (dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_INT32) {
            dbus_int32_t v = 0;
            dbus_message_iter_get_basic(&iter, &v);
            values.push_back(v);
        }
    } while (dbus_message_iter_next(&iter));
    return values;
}

// Get passes (interface, property), so the property is the second string collected here.
std::vector<QString> stringArguments(DBusMessage* message) {
    std::vector<QString> values;
    DBusMessageIter iter;
    if (!dbus_message_iter_init(message, &iter)) {
        return values;
    }
    do {
        if (dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_STRING) {
            const char* v = nullptr;
            dbus_message_iter_get_basic(&iter, &v);
            values.push_back(QString::fromUtf8(v));
        }
    } while (dbus_message_iter_next(&iter));
    return values;
}

// The node a path names: "root" is 0, "<n>" is n, "<n>/link" its hyperlink.
std::optional<int> nodeOf(const QString& path, bool* link) {
    // "/org/a11y/atspi/accessible/3/link" gives 3 with *link true, ".../root" gives 0, and a path
    // that is not a number gives nullopt.
    if (!path.startsWith(QLatin1String(kPathPrefix))) {
        return std::nullopt;
    }
    QString rest = path.mid(static_cast<qsizetype>(qstrlen(kPathPrefix)));
    *link = rest.endsWith(QLatin1String("/link"));
    if (*link) {
        // 5 is the length of "/link".
        rest.chop(5);
    }
    if (rest == QLatin1String("root")) {
        return 0;
    }
    bool ok = false;
    const int node = rest.toInt(&ok);
    return ok ? std::optional<int>(node) : std::nullopt;
}

}  // namespace

// Inverse of nodeOf: node 0 is "root", any other node its number.
QString AtspiPeer::pathOf(int node) {
    return QLatin1String(kPathPrefix) +
           (node == 0 ? QStringLiteral("root") : QString::number(node));
}

std::unique_ptr<AtspiPeer> AtspiPeer::connect(const QString& address) {
    DBusError error;
    dbus_error_init(&error);
    // A private connection belongs to this peer alone, so closing it here does not affect other
    // users of the bus.
    DBusConnection* connection = dbus_connection_open_private(address.toUtf8().constData(), &error);
    if (connection == nullptr || !dbus_bus_register(connection, &error)) {
        dbus_error_free(&error);
        if (connection) {
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
        }
        return nullptr;
    }
    // A dropped bus then ends only the serving loop, not the test process.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    std::unique_ptr<AtspiPeer> peer(new AtspiPeer);
    peer->connection_ = connection;
    // The unique name is the service that every reference to this peer's nodes carries.
    peer->name_ = QString::fromUtf8(dbus_bus_get_unique_name(connection));
    return peer;
}

std::unique_ptr<AtspiPeer> AtspiPeer::start(const QString& address, std::vector<AtspiNode> nodes) {
    auto peer = connect(address);
    if (!peer) {
        return nullptr;
    }
    peer->nodes_ = std::move(nodes);
    // The thread holds a raw pointer; the destructor joins it before any member goes away.
    peer->thread_ = std::thread([p = peer.get()] { p->serve(); });
    return peer;
}

std::unique_ptr<AtspiPeer> AtspiPeer::startRegistry(const QString& address) {
    auto peer = connect(address);
    if (!peer) {
        return nullptr;
    }
    DBusError error;
    dbus_error_init(&error);
    // A failure to take the registry name is not checked; the error is only freed.
    dbus_bus_request_name(peer->connection_, "org.a11y.atspi.Registry", DBUS_NAME_FLAG_DO_NOT_QUEUE,
                          &error);
    dbus_error_free(&error);
    peer->registry_ = true;
    // The registry has a single root node, 0, whose children are the applications.
    peer->nodes_.resize(1);
    peer->thread_ = std::thread([p = peer.get()] { p->serve(); });
    return peer;
}

AtspiPeer::~AtspiPeer() {
    // The join comes first, because the serving thread uses held_ and the connection until it
    // returns.
    stopping_ = true;
    thread_.join();
    for (DBusMessage* message : held_) {
        dbus_message_unref(message);
    }
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
}

void AtspiPeer::setApplications(std::vector<QString> names) {
    // Locked because answer() reads applications_ on the serving thread.
    std::lock_guard lock(mutex_);
    applications_ = std::move(names);
}

namespace {

// A focus event as toolkits send it.
DBusMessage* focusSignal(const QString& path, bool gained) {
    // Arguments are ("focused", 1 or 0, 0, variant int 0, empty a{sv}).
    DBusMessage* signal = dbus_message_new_signal(path.toUtf8().constData(),
                                                  "org.a11y.atspi.Event.Object", "StateChanged");
    DBusMessageIter iter;
    dbus_message_iter_init_append(signal, &iter);
    appendString(&iter, QStringLiteral("focused"));
    appendInt(&iter, gained ? 1 : 0);
    appendInt(&iter, 0);
    DBusMessageIter variant;
    dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, DBUS_TYPE_INT32_AS_STRING, &variant);
    appendInt(&variant, 0);
    dbus_message_iter_close_container(&iter, &variant);
    DBusMessageIter properties;
    dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "{sv}", &properties);
    dbus_message_iter_close_container(&iter, &properties);
    return signal;
}

}  // namespace

// Each sender opens its own connection, sends one focus signal for node 1, flushes and closes, so
// the signal comes from a name that no longer exists. The return value counts the sends libdbus
// accepted.
int AtspiPeer::focusFromExitedSenders(const QString& address, int count) {
    const QByteArray where = address.toUtf8();
    std::atomic<int> sent{0};
    const auto send = [&](int share) {
        for (int i = 0; i < share; ++i) {
            DBusError error;
            dbus_error_init(&error);
            DBusConnection* connection = dbus_connection_open_private(where.constData(), &error);
            if (connection == nullptr) {
                dbus_error_free(&error);
                continue;
            }
            dbus_connection_set_exit_on_disconnect(connection, FALSE);
            if (dbus_bus_register(connection, &error)) {
                DBusMessage* signal = focusSignal(pathOf(1), true);
                if (dbus_connection_send(connection, signal, nullptr)) {
                    ++sent;
                }
                dbus_connection_flush(connection);
                dbus_message_unref(signal);
            }
            dbus_error_free(&error);
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
        }
    };
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The count is spread over four threads: 10 gives 3, 3, 2 and 2, because threads below
        // count % 4 take one more.
        threads.emplace_back(send, count / kThreads + (t < count % kThreads ? 1 : 0));
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return sent;
}

void AtspiPeer::emitFocus(int node, bool gained) {
    DBusMessage* signal = focusSignal(pathOf(node), gained);
    // Queued for the serving thread, which writes it within its next turn. A flush here
    // would wait for the connection's I/O, which that thread takes again at once every
    // turn: the flush could wait minutes for it.
    dbus_connection_send(connection_, signal, nullptr);
    dbus_message_unref(signal);
}

QString AtspiPeer::textOf(int node) {
    std::lock_guard lock(mutex_);
    // at() throws on an index outside nodes_.
    return nodes_.at(static_cast<std::size_t>(node)).text.value_or(QString());
}

int AtspiPeer::calls(const QString& method) const {
    std::lock_guard lock(mutex_);
    // Calls are counted by member name alone, whatever the interface.
    const auto found = calls_.find(method);
    return found == calls_.end() ? 0 : found->second;
}

int AtspiPeer::totalCalls() const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [method, count] : calls_) {
        total += count;
    }
    return total;
}

void AtspiPeer::resetCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

std::vector<QString> AtspiPeer::registeredEvents() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void AtspiPeer::serve() {
    while (!stopping_) {
        // read_write returns false once the connection is gone; the 20 ms timeout bounds how long
        // a set stopping_ goes unseen.
        if (!dbus_connection_read_write(connection_, 20)) {
            return;
        }
        while (DBusMessage* message = dbus_connection_pop_message(connection_)) {
            // Only method calls are kept; signals and replies are dropped.
            if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
                held_.push_back(message);
            } else {
                dbus_message_unref(message);
            }
        }
        // Held calls are answered in order once the peer answers again, as a stopped
        // process does when it resumes.
        while (answering_ && !held_.empty()) {
            DBusMessage* message = held_.front();
            // Taking the oldest call first keeps replies in arrival order.
            held_.erase(held_.begin());
            if (DBusMessage* reply = answer(message)) {
                dbus_connection_send(connection_, reply, nullptr);
                dbus_message_unref(reply);
            }
            dbus_message_unref(message);
        }
    }
}

DBusMessage* AtspiPeer::answer(DBusMessage* call) {
    const QString interface = QString::fromUtf8(dbus_message_get_interface(call));
    const QString method = QString::fromUtf8(dbus_message_get_member(call));
    std::lock_guard lock(mutex_);
    // Every call is counted under the lock before it is answered, including calls that end in an
    // error.
    ++calls_[method];
    const auto unknown = [call] {
        return dbus_message_new_error(call, DBUS_ERROR_UNKNOWN_METHOD, "no such method here");
    };
    // Peer-interface calls get an empty return on any path.
    if (interface == QLatin1String("org.freedesktop.DBus.Peer")) {
        return dbus_message_new_method_return(call);
    }
    // The registry records the first string argument as an event name.
    if (registry_ && method == QLatin1String("RegisterEvent")) {
        const auto names = stringArguments(call);
        if (!names.empty()) {
            events_.push_back(names.front());
        }
        return dbus_message_new_method_return(call);
    }
    bool link = false;
    const auto index = nodeOf(QString::fromUtf8(dbus_message_get_path(call)), &link);
    // A path that does not parse or names no node in nodes_ gets UnknownObject.
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= nodes_.size()) {
        return dbus_message_new_error(call, DBUS_ERROR_UNKNOWN_OBJECT, "no such object");
    }
    AtspiNode& node = nodes_[static_cast<std::size_t>(*index)];
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter iter;
    dbus_message_iter_init_append(reply, &iter);
    const auto ints = intArguments(call);

    if (link) {
        // A link path only answers GetObject, with a reference to the embedded node.
        if (method != QLatin1String("GetObject") || !node.embedded) {
            dbus_message_unref(reply);
            return unknown();
        }
        appendReference(&iter, name_, pathOf(*node.embedded));
    } else if (method == QLatin1String("GetChildren")) {
        DBusMessageIter items;
        dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "(so)", &items);
        // The registry lists each application's root; an ordinary node lists its children on this
        // peer's own name.
        if (registry_) {
            for (const QString& application : applications_) {
                appendReference(&items, application, pathOf(0));
            }
        } else {
            for (const int child : node.children) {
                appendReference(&items, name_, pathOf(child));
            }
        }
        dbus_message_iter_close_container(&iter, &items);
    } else if (method == QLatin1String("GetState")) {
        // States are packed into two 32-bit words: state 35 sets bit 3 of words[1].
        dbus_uint32_t words[2] = {0, 0};
        for (const int state : node.states) {
            words[state / 32] |= 1u << (state % 32);
        }
        DBusMessageIter items;
        dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "u", &items);
        for (dbus_uint32_t word : words) {
            dbus_message_iter_append_basic(&items, DBUS_TYPE_UINT32, &word);
        }
        dbus_message_iter_close_container(&iter, &items);
    } else if (method == QLatin1String("GetInterfaces")) {
        // The interface list follows which optional fields the node has.
        std::vector<QString> names{QStringLiteral("org.a11y.atspi.Accessible")};
        if (node.text) {
            names.push_back(QStringLiteral("org.a11y.atspi.Text"));
        }
        if (node.editable) {
            names.push_back(QStringLiteral("org.a11y.atspi.EditableText"));
        }
        if (node.embedded) {
            names.push_back(QStringLiteral("org.a11y.atspi.Hypertext"));
        }
        DBusMessageIter items;
        dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "s", &items);
        for (const QString& name : names) {
            appendString(&items, name);
        }
        dbus_message_iter_close_container(&iter, &items);
    } else if (method == QLatin1String("Get")) {
        const auto names = stringArguments(call);
        // The property is taken only when exactly two strings came; otherwise none matches and the
        // call gets UnknownProperty.
        const QString property = names.size() == 2 ? names[1] : QString();
        DBusMessageIter variant;
        if (property == QLatin1String("ToolkitName")) {
            dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, "s", &variant);
            appendString(&variant, QStringLiteral("GTK"));
        } else if (node.text && property == QLatin1String("CharacterCount")) {
            dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, "i", &variant);
            appendInt(&variant, static_cast<dbus_int32_t>(node.text->size()));
        } else if (node.text && property == QLatin1String("CaretOffset")) {
            dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, "i", &variant);
            appendInt(&variant, node.caret);
        } else {
            dbus_message_unref(reply);
            return dbus_message_new_error(call, DBUS_ERROR_UNKNOWN_PROPERTY, "no such property");
        }
        dbus_message_iter_close_container(&iter, &variant);
    } else if (node.text && method == QLatin1String("GetText") && ints.size() == 2) {
        // An int 7 is sent where a string is expected.
        if (node.textOfWrongType) {
            appendInt(&iter, 7);
        } else if (node.oversizedText) {
            // A string of *oversizedText 'x' characters.
            const QByteArray bytes(*node.oversizedText, 'x');
            const char* data = bytes.constData();
            dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &data);
        } else {
            const qsizetype size = node.text->size();
            const qsizetype start = std::clamp<qsizetype>(ints[0], 0, size);
            // A negative end means the end of the text: for "hello", (1, -1) gives "ello", and (3,
            // 1) clamps end to start and gives "".
            const qsizetype end = ints[1] < 0 ? size : std::clamp<qsizetype>(ints[1], start, size);
            appendString(&iter, node.text->mid(start, end - start));
        }
    } else if (node.text && method == QLatin1String("GetNSelections")) {
        // One selection is reported only when the range is not empty.
        appendInt(&iter, node.selectionEnd > node.selectionStart ? 1 : 0);
    } else if (node.text && method == QLatin1String("GetSelection")) {
        appendInt(&iter, node.selectionStart);
        appendInt(&iter, node.selectionEnd);
    } else if (node.editable && method == QLatin1String("InsertText")) {
        const auto texts = stringArguments(call);
        // A missing offset means 0, and the offset is clamped to the text: 99 on "abc" inserts at
        // 3.
        const qsizetype at =
            std::clamp<qsizetype>(ints.empty() ? 0 : ints[0], 0, node.text->size());
        node.text->insert(at, texts.empty() ? QString() : texts.front());
        appendBool(&iter, true);
    } else if (node.editable && method == QLatin1String("SetTextContents")) {
        const auto texts = stringArguments(call);
        // The text is replaced whole; no string argument leaves it empty.
        node.text = texts.empty() ? QString() : texts.front();
        appendBool(&iter, true);
    } else if (node.editable && method == QLatin1String("DeleteText") && ints.size() == 2) {
        node.text->remove(ints[0], ints[1] - ints[0]);
        appendBool(&iter, true);
    } else if (node.embedded && method == QLatin1String("GetLinkIndex")) {
        // Only character offset 0 maps to link 0; any other argument gives -1.
        appendInt(&iter, ints.size() == 1 && ints[0] == 0 ? 0 : -1);
    } else if (node.embedded && method == QLatin1String("GetLink")) {
        // The node's path plus "/link", which nodeOf maps back to this node.
        appendReference(&iter, name_, pathOf(*index) + QStringLiteral("/link"));
    } else {
        // Any method not matched above, or one whose node lacks the needed field, gets
        // UnknownMethod.
        dbus_message_unref(reply);
        return unknown();
    }
    return reply;
}

}  // namespace halvoro::test
