#include "Platform/AtspiConnection.h"

#include <QDBusError>
#include <algorithm>
#include <cstring>

#include "Platform/AtspiProtocol.h"
#include "Support/Log.h"

namespace halvoro {

using namespace atspi;

namespace {

constexpr QChar kObjectReplacement(0xFFFC);
// The most bytes of UTF-8 a code point takes; a range of offsets holds no more code points
// than its length, whether the application counts code points or UTF-16 units.
constexpr long kBytesPerCharacter = 4;
// What a ranged text reply may carry besides its characters: its header, and slack for an
// application that counts a little differently.
constexpr long kReplyOverhead = 4096;
// What may arrive while no question waits: focus events, names leaving the bus, answers to
// pings; a late answer longer than this (to a question given up on) drops the connection
// rather than stay in memory.
constexpr long kBetweenQuestions = AtspiConnection::kShortReply;
// A text of only embedded objects longer than this is taken for a text of its own.
constexpr std::int64_t kEmbeddedOnlyProbe = 4096;
// Processes remembered by name at most.
constexpr std::size_t kMaxProcesses = 1024;

int statusOf(const QString& errorName) {
    if (errorName == QLatin1String(DBUS_ERROR_NAME_HAS_NO_OWNER)) {
        return AtspiConnection::kNameHasNoOwner;
    }
    for (int type = QDBusError::Other; type <= QDBusError::LastErrorType; ++type) {
        if (QDBusError::errorString(static_cast<QDBusError::ErrorType>(type)) == errorName) {
            return type;
        }
    }
    return -1;
}

}  // namespace

AtspiConnection::AtspiConnection(const AtspiOptions& options, std::atomic<std::uint64_t>& messages)
    : options_(options), messages_(messages) {}

bool AtspiConnection::begin(Clock::time_point deadline) {
    deadline_ = deadline;
    budget_ = options_.messageBudget;
    unansweredInUse_.clear();
    interfaces_.clear();
    failedLookups_.clear();
    if (bus_ && !bus_->connected()) {
        qCWarning(Log::injector()) << "accessibility bus connection lost";
        bus_.reset();
    }
    if (!bus_) {
        connect();
    }
    return bus_ != nullptr;
}

AtspiConnection::Answer AtspiConnection::ask(const Ref& to, const QString& interface,
                                             const QString& method,
                                             const std::function<void(BusMessage&)>& arguments,
                                             long replyLimit) {
    if (!bus_) {
        return {QDBusError::Disconnected, {}};
    }
    // Not sent (Timeout, LimitsExceeded) is told apart from sent and unanswered (NoReply):
    // only the latter may still take effect.
    if (unansweredInUse_.contains(to.service) || probes_.contains(to.service)) {
        return {QDBusError::Timeout, {}};
    }
    if (budget_ <= 0) {
        return {QDBusError::LimitsExceeded, {}};
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    if (left.count() <= 0) {
        return {QDBusError::Timeout, {}};
    }
    BusMessage message = BusMessage::methodCall(to.service, to.path, interface, method);
    if (!message) {
        return {QDBusError::InvalidArgs, {}};
    }
    if (arguments) {
        arguments(message);
    }
    --budget_;
    ++messages_;
    dbus_connection_set_max_message_size(bus_->get(), std::min(replyLimit, kAnyReply));
    PrivateBus::Result result = bus_->call(message, std::min(left, options_.messageTimeout));
    dbus_connection_set_max_message_size(bus_->get(), kBetweenQuestions);
    if (result.ok()) {
        return {0, std::move(result.reply)};
    }
    if (result.unanswered()) {
        // Skipped for the rest of this use, and pinged until it answers again.
        unansweredInUse_.insert(to.service);
        startProbe(to.service);
    } else if (result.error == QLatin1String(DBUS_ERROR_DISCONNECTED)) {
        qCWarning(Log::injector()).noquote()
            << QStringLiteral(
                   "accessibility bus connection lost during %1 (the bus went away, or the "
                   "reply was over %2 bytes)")
                   .arg(method)
                   .arg(replyLimit);
        bus_.reset();
    }
    return {result.unanswered() ? QDBusError::NoReply : statusOf(result.error), {}};
}

AtspiConnection::Answer AtspiConnection::property(const Ref& of, const QString& interface,
                                                  const QString& name) {
    return ask(
        of, kProperties, QStringLiteral("Get"), [&](BusMessage& m) { m.add(interface).add(name); },
        kShortReply);
}

std::optional<QString> AtspiConnection::text(const Ref& of, std::int32_t start, std::int32_t end) {
    const bool ranged = end >= 0;
    const long characters = ranged ? std::max<long>(static_cast<long>(end) - start, 0) : 0;
    const Answer reply = ask(
        of, kText, QStringLiteral("GetText"), [&](BusMessage& m) { m.add(start).add(end); },
        ranged ? kReplyOverhead + 2 * kBytesPerCharacter * characters : kAnyReply);
    if (!reply.ok() || dbus_message_has_signature(reply.reply.message().get(),
                                                  DBUS_TYPE_STRING_AS_STRING) == FALSE) {
        return std::nullopt;
    }
    if (!ranged) {
        return reply.reply.string();
    }
    // Only as many bytes as the characters asked for can take are decoded, and only those
    // characters kept: an application counts in code points or in UTF-16 units, and either
    // way a range holds no more code points than its length.
    DBusMessageIter iter;
    dbus_message_iter_init(reply.reply.message().get(), &iter);
    const char* data = nullptr;
    dbus_message_iter_get_basic(&iter, &data);
    const auto most = static_cast<std::size_t>(kBytesPerCharacter * characters);
    const QString decoded = QString::fromUtf8(data, static_cast<qsizetype>(strnlen(data, most)));
    qsizetype units = 0;
    for (long kept = 0; kept < characters && units < decoded.size(); ++kept) {
        units += decoded[units].isHighSurrogate() && units + 1 < decoded.size() &&
                         decoded[units + 1].isLowSurrogate()
                     ? 2
                     : 1;
    }
    return decoded.left(units);
}

std::optional<std::vector<std::uint32_t>> AtspiConnection::states(const Ref& of) {
    const Answer answer = ask(of, kAccessible, QStringLiteral("GetState"), {}, kShortReply);
    return answer.ok() ? answer.reply.uint32s() : std::nullopt;
}

bool AtspiConnection::implements(const Ref& of, const QString& interface) {
    const QString key = of.service + QLatin1Char(' ') + of.path;
    auto found = interfaces_.find(key);
    if (found == interfaces_.end()) {
        const Answer answer =
            ask(of, kAccessible, QStringLiteral("GetInterfaces"), {}, kShortReply);
        const auto names = answer.ok() ? answer.reply.strings() : std::nullopt;
        found = interfaces_.insert(
            key, names ? QSet<QString>(names->begin(), names->end()) : QSet<QString>());
    }
    return found->contains(interface);
}

std::optional<std::vector<AtspiConnection::Ref>> AtspiConnection::children(const Ref& of) {
    const Answer answer = ask(of, kAccessible, QStringLiteral("GetChildren"));
    // No more children than messages left to look at them: a node with a huge number of
    // them costs its reply, not a walk through all of them.
    auto refs = answer.ok()
                    ? answer.reply.references(static_cast<std::size_t>(std::max(budget_, 0)))
                    : std::nullopt;
    if (refs) {
        for (Ref& child : *refs) {
            // A toolkit may leave its own name out of the references it gives.
            if (child.service.isEmpty()) {
                child.service = of.service;
            }
        }
    }
    return refs;
}

std::optional<std::int32_t> AtspiConnection::intProperty(const Ref& of, const QString& interface,
                                                         const QString& name) {
    const Answer answer = property(of, interface, name);
    return answer.ok() ? answer.reply.int32() : std::nullopt;
}

bool AtspiConnection::embeddedObjectsOnly(const Ref& node, std::int64_t count) {
    if (count <= 0 || count > kEmbeddedOnlyProbe) {
        return false;
    }
    const auto value = text(node, 0, static_cast<std::int32_t>(count));
    return value && !value->isEmpty() && std::all_of(value->begin(), value->end(), [](QChar c) {
               return c == kObjectReplacement;
           });
}

std::expected<std::int64_t, int> AtspiConnection::processOf(const QString& service) {
    if (const auto known = pids_.find(service); known != pids_.end()) {
        return known->second;
    }
    if (const auto failed = failedLookups_.constFind(service); failed != failedLookups_.cend()) {
        return std::unexpected(*failed);
    }
    const Answer answer = ask(
        {kDaemon, QStringLiteral(DBUS_PATH_DBUS)}, QStringLiteral(DBUS_INTERFACE_DBUS),
        QStringLiteral("GetConnectionUnixProcessID"), [&](BusMessage& m) { m.add(service); },
        kShortReply);
    const auto pid = answer.ok() ? answer.reply.uint32() : std::nullopt;
    if (!pid) {
        const int status = answer.ok() ? -1 : answer.status;
        failedLookups_.insert(service, status);
        return std::unexpected(status);
    }
    // Names leave the bus with their programs (and are forgotten then); a bound all the same.
    if (pids_.size() >= kMaxProcesses) {
        pids_.clear();
    }
    pids_[service] = *pid;
    return *pid;
}

std::vector<BusMessage> AtspiConnection::drain() {
    std::vector<BusMessage> arrived;
    if (!bus_) {
        return arrived;
    }
    for (BusMessage& message : bus_->takeIncoming()) {
        DBusMessage* m = message.get();
        const int type = dbus_message_get_type(m);
        if (type == DBUS_MESSAGE_TYPE_SIGNAL) {
            arrived.push_back(std::move(message));
        } else if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) {
            probeAnswer(m, type == DBUS_MESSAGE_TYPE_ERROR);
        }
    }
    if (!bus_->connected()) {
        bus_.reset();
    }
    return arrived;
}

std::pair<std::set<std::int64_t>, bool> AtspiConnection::unanswered() const {
    std::set<std::int64_t> pids;
    bool bus = false;
    for (const auto& [service, serial] : probes_) {
        (void)serial;
        if (service == kDaemon || service == kRegistry) {
            bus = true;
        } else if (const auto known = pids_.find(service); known != pids_.end()) {
            pids.insert(known->second);
        }
    }
    return {std::move(pids), bus};
}

void AtspiConnection::connect() {
    const auto now = Clock::now();
    if (now < retryAt_) {
        return;
    }
    const auto deadline = std::min(deadline_, now + options_.messageTimeout);
    QString why;
    const QString address = busAddress(deadline, &why);
    if (!address.isEmpty()) {
        bus_ = PrivateBus::open(address, deadline, &why);
    }
    if (bus_) {
        dbus_connection_set_max_message_size(bus_->get(), kBetweenQuestions);
    }
    if (!bus_) {
        retryAt_ = Clock::now() + options_.retryAfterFailure;
        if (!failing_) {
            qCWarning(Log::injector()).noquote()
                << QStringLiteral(
                       "accessibility bus unreachable (%1): reads skipped for %2 s at a time")
                       .arg(why)
                       .arg(options_.retryAfterFailure.count() / 1000.0);
        }
        failing_ = true;
        return;
    }
    if (failing_) {
        qCInfo(Log::injector()) << "accessibility bus reachable again";
    }
    failing_ = false;
    // Unique names are unique on one bus only: a new daemon hands them out again.
    ++generation_;
    probes_.clear();
    pids_.clear();
    // Focus events, as assistive tools follow them: the registry makes applications send
    // them once someone listens; and the names that leave the bus, to forget them. No
    // answer is waited for.
    send({kDaemon, QStringLiteral(DBUS_PATH_DBUS)}, QStringLiteral(DBUS_INTERFACE_DBUS),
         QStringLiteral("AddMatch"),
         QStringLiteral("type='signal',interface='org.a11y.atspi.Event.Object',"
                        "member='StateChanged',arg0='focused'"));
    send({kDaemon, QStringLiteral(DBUS_PATH_DBUS)}, QStringLiteral(DBUS_INTERFACE_DBUS),
         QStringLiteral("AddMatch"),
         QStringLiteral("type='signal',sender='org.freedesktop.DBus',"
                        "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg2=''"));
    send({kRegistry, QStringLiteral("/org/a11y/atspi/registry")}, kRegistry,
         QStringLiteral("RegisterEvent"), QStringLiteral("object:state-changed:focused"));
}

QString AtspiConnection::busAddress(Clock::time_point deadline, QString* why) const {
    if (!options_.busAddress.isEmpty()) {
        return options_.busAddress;
    }
    const QString fromEnvironment = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    const auto session = PrivateBus::openSession(deadline, why);
    if (!session) {
        return {};
    }
    const BusMessage call =
        BusMessage::methodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                               QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const PrivateBus::Result reply =
        session->call(call, std::max(left, std::chrono::milliseconds(1)));
    const auto address = reply.ok() ? reply.reply.string() : std::nullopt;
    if (!address) {
        *why = reply.ok() ? QStringLiteral("no address from the bus launcher") : reply.error;
        return {};
    }
    return *address;
}

std::uint32_t AtspiConnection::send(const Ref& to, const QString& interface, const QString& method,
                                    const QString& argument) {
    BusMessage message = BusMessage::methodCall(to.service, to.path, interface, method);
    if (!argument.isEmpty()) {
        message.add(argument);
    }
    ++messages_;
    return bus_->send(message);
}

void AtspiConnection::startProbe(const QString& service) {
    if (probes_.contains(service)) {
        return;
    }
    const std::uint32_t serial =
        send({service, QStringLiteral("/")}, QStringLiteral("org.freedesktop.DBus.Peer"),
             QStringLiteral("Ping"));
    if (serial != 0) {
        probes_[service] = serial;
    }
}

void AtspiConnection::probeAnswer(DBusMessage* message, bool error) {
    const std::uint32_t serial = dbus_message_get_reply_serial(message);
    for (auto it = probes_.begin(); it != probes_.end(); ++it) {
        if (it->second != serial) {
            continue;
        }
        const QString service = it->first;
        probes_.erase(it);
        // The bus's own verdict on a ping that waited too long: ask again.
        if (error && QString::fromUtf8(dbus_message_get_error_name(message)) ==
                         QLatin1String(DBUS_ERROR_NO_REPLY)) {
            startProbe(service);
        }
        return;
    }
}

}  // namespace halvoro
