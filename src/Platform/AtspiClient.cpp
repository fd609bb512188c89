#include "Platform/AtspiClient.h"

#include <dbus/dbus.h>

#include <QDBusError>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <future>
#include <map>
#include <vector>

#include "Platform/PrivateBus.h"
#include "Support/Log.h"

namespace halvoro {

namespace {

using Clock = PrivateBus::Clock;
using Ref = BusReply::Reference;

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kText = QStringLiteral("org.a11y.atspi.Text");
const QString kEditableText = QStringLiteral("org.a11y.atspi.EditableText");
const QString kHypertext = QStringLiteral("org.a11y.atspi.Hypertext");
const QString kHyperlink = QStringLiteral("org.a11y.atspi.Hyperlink");
const QString kApplication = QStringLiteral("org.a11y.atspi.Application");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kDaemon = QStringLiteral(DBUS_SERVICE_DBUS);

// Bits of the state set (two 32-bit words).
constexpr int kStateActive = 1;
constexpr int kStateFocused = 12;
constexpr int kStateShowing = 25;
constexpr int kStateVisible = 30;

constexpr QChar kObjectReplacement(0xFFFC);
// A text of only embedded objects longer than this is taken for a text of its own.
constexpr std::int32_t kEmbeddedOnlyProbe = 4096;
constexpr int kMaxDepth = 64;
constexpr int kMaxEmbeddedHops = 8;

bool has(const std::optional<std::vector<std::uint32_t>>& states, int state) {
    const auto word = static_cast<std::size_t>(state / 32);
    return states && word < states->size() && ((*states)[word] & (1u << (state % 32))) != 0;
}

int statusOf(const QString& errorName) {
    for (int type = QDBusError::Other; type <= QDBusError::LastErrorType; ++type) {
        if (QDBusError::errorString(static_cast<QDBusError::ErrorType>(type)) == errorName) {
            return type;
        }
    }
    return -1;
}

// Firefox puts U+FEFF after every character outside the Basic Plane in its accessible
// text; it is not the user's.
QString normalised(const QString& text) {
    if (!text.contains(QChar(0xFEFF))) {
        return text;
    }
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i] == QChar(0xFEFF) && i > 0 && text[i - 1].isLowSurrogate())) {
            clean.append(text[i]);
        }
    }
    return clean;
}

bool sameRef(const Ref& a, const Ref& b) {
    return a.service == b.service && a.path == b.path;
}

}  // namespace

struct AtspiClient::Task {
    std::optional<std::int64_t> pid;
    std::size_t kind = 0;
    std::function<void(Element&)> run;
    Clock::time_point deadline;
    std::promise<void> done;
    bool givenUp = false;  // under the client's mutex
};

namespace {

// The connection and everything remembered between uses; the client's thread only.
class Session {
  public:
    using Options = AtspiClient::Options;

    struct Answer {
        int status = 0;
        BusReply reply;
        bool ok() const { return status == 0; }
    };

    Session(const Options& options, std::atomic<std::uint64_t>& messages)
        : options_(options), messages_(messages) {}

    // A fresh use with its own deadline and budget; connects when needed.
    bool begin(Clock::time_point deadline) {
        deadline_ = deadline;
        budget_ = options_.messageBudget;
        unansweredInUse_.clear();
        interfaces_.clear();
        if (bus_ && !bus_->connected()) {
            qCWarning(Log::injector()) << "accessibility bus connection lost";
            bus_.reset();
        }
        if (!bus_) {
            connect();
        }
        if (bus_) {
            drain();
        }
        return bus_ != nullptr;
    }

    Answer ask(const Ref& to, const QString& interface, const QString& method,
               const std::function<void(BusMessage&)>& arguments = {}) {
        if (!bus_) {
            return {QDBusError::Disconnected, {}};
        }
        // Not sent (Timeout, LimitsExceeded) is told apart from sent and unanswered
        // (NoReply): only the latter may still take effect.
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
        PrivateBus::Result result = bus_->call(message, std::min(left, options_.messageTimeout));
        if (result.ok()) {
            return {0, std::move(result.reply)};
        }
        if (result.unanswered()) {
            // Skipped for the rest of this use, and pinged until it answers again.
            unansweredInUse_.insert(to.service);
            startProbe(to.service);
        } else if (result.error == QLatin1String(DBUS_ERROR_DISCONNECTED)) {
            bus_.reset();
        }
        return {result.unanswered() ? QDBusError::NoReply : statusOf(result.error), {}};
    }

    Answer property(const Ref& of, const QString& interface, const QString& name) {
        return ask(of, kProperties, QStringLiteral("Get"),
                   [&](BusMessage& m) { m.add(interface).add(name); });
    }

    // Whether this use may still send.
    bool spent() const { return budget_ <= 0 || Clock::now() >= deadline_; }

    std::optional<std::vector<std::uint32_t>> states(const Ref& of) {
        const Answer answer = ask(of, kAccessible, QStringLiteral("GetState"));
        return answer.ok() ? answer.reply.uint32s() : std::nullopt;
    }

    bool implements(const Ref& of, const QString& interface) {
        const QString key = of.service + QLatin1Char(' ') + of.path;
        auto found = interfaces_.find(key);
        if (found == interfaces_.end()) {
            const Answer answer = ask(of, kAccessible, QStringLiteral("GetInterfaces"));
            const auto names = answer.ok() ? answer.reply.strings() : std::nullopt;
            found = interfaces_.insert(
                key, names ? QSet<QString>(names->begin(), names->end()) : QSet<QString>());
        }
        return found->contains(interface);
    }

    std::optional<std::vector<Ref>> children(const Ref& of) {
        const Answer answer = ask(of, kAccessible, QStringLiteral("GetChildren"));
        // No more children than messages left to look at them: a node with a huge number
        // of them costs its reply, not a walk through all of them.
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

    std::optional<std::int32_t> intProperty(const Ref& of, const QString& interface,
                                            const QString& name) {
        const Answer answer = property(of, interface, name);
        return answer.ok() ? answer.reply.int32() : std::nullopt;
    }

    // The process behind a connection; unique names are never reused, so it is asked once.
    std::optional<std::int64_t> processOf(const QString& service) {
        if (const auto known = pids_.find(service); known != pids_.end()) {
            return known->second;
        }
        const Answer answer = ask(
            {kDaemon, QStringLiteral(DBUS_PATH_DBUS)}, QStringLiteral(DBUS_INTERFACE_DBUS),
            QStringLiteral("GetConnectionUnixProcessID"), [&](BusMessage& m) { m.add(service); });
        const auto pid = answer.ok() ? answer.reply.uint32() : std::nullopt;
        if (!pid) {
            return std::nullopt;
        }
        pids_[service] = *pid;
        return *pid;
    }

    // The objects the focus events named, most recent first, of the process `pid` (any).
    std::vector<Ref> rememberedFocus(std::optional<std::int64_t> pid) {
        std::vector<std::pair<std::uint64_t, Ref>> ordered;
        for (const auto& [service, focus] : focus_) {
            if (!pid || processOf(service) == *pid) {
                ordered.emplace_back(focus.sequence, Ref{service, focus.path});
            }
        }
        std::sort(ordered.begin(), ordered.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<Ref> refs;
        for (auto& entry : ordered) {
            refs.push_back(std::move(entry.second));
        }
        return refs;
    }

    void remember(const Ref& focused) { focus_[focused.service] = {focused.path, ++sequence_}; }
    void forget(const Ref& focused) {
        const auto found = focus_.find(focused.service);
        if (found != focus_.end() && found->second.path == focused.path) {
            focus_.erase(found);
        }
    }

    // Processes events and probe answers that arrived since the last look.
    void drain() {
        if (!bus_) {
            return;
        }
        for (BusMessage& message : bus_->takeIncoming()) {
            DBusMessage* m = message.get();
            const int type = dbus_message_get_type(m);
            if (type == DBUS_MESSAGE_TYPE_SIGNAL) {
                focusEvent(m);
            } else if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) {
                probeAnswer(m, type == DBUS_MESSAGE_TYPE_ERROR);
            }
        }
        if (!bus_->connected()) {
            bus_.reset();
        }
    }

    // The processes whose messages are unanswered; the bus itself counts as any process.
    std::pair<std::set<std::int64_t>, bool> unanswered() {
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

    bool probing() const { return !probes_.empty(); }

  private:
    struct Focus {
        QString path;
        std::uint64_t sequence = 0;
    };

    void connect() {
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
        probes_.clear();
        focus_.clear();
        pids_.clear();
        // Focus events, as assistive tools follow them: the registry makes applications
        // send them once someone listens. Neither answer is waited for.
        send({kDaemon, QStringLiteral(DBUS_PATH_DBUS)}, QStringLiteral(DBUS_INTERFACE_DBUS),
             QStringLiteral("AddMatch"),
             QStringLiteral("type='signal',interface='org.a11y.atspi.Event.Object',"
                            "member='StateChanged',arg0='focused'"));
        send({kRegistry, QStringLiteral("/org/a11y/atspi/registry")}, kRegistry,
             QStringLiteral("RegisterEvent"), QStringLiteral("object:state-changed:focused"));
    }

    QString busAddress(Clock::time_point deadline, QString* why) const {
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

    std::uint32_t send(const Ref& to, const QString& interface, const QString& method,
                       const QString& argument = {}) {
        BusMessage message = BusMessage::methodCall(to.service, to.path, interface, method);
        if (!argument.isEmpty()) {
            message.add(argument);
        }
        ++messages_;
        return bus_->send(message);
    }

    void startProbe(const QString& service) {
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

    void probeAnswer(DBusMessage* message, bool error) {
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

    void focusEvent(DBusMessage* message) {
        if (!dbus_message_is_signal(message, "org.a11y.atspi.Event.Object", "StateChanged")) {
            return;
        }
        DBusMessageIter iter;
        const char* detail = nullptr;
        dbus_int32_t gained = 0;
        if (!dbus_message_iter_init(message, &iter) ||
            dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_STRING) {
            return;
        }
        dbus_message_iter_get_basic(&iter, &detail);
        if (qstrcmp(detail, "focused") != 0 || !dbus_message_iter_next(&iter) ||
            dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_INT32) {
            return;
        }
        dbus_message_iter_get_basic(&iter, &gained);
        const char* sender = dbus_message_get_sender(message);
        const char* path = dbus_message_get_path(message);
        if (sender == nullptr || path == nullptr) {
            return;
        }
        const Ref ref{QString::fromUtf8(sender), QString::fromUtf8(path)};
        if (gained != 0) {
            remember(ref);
        } else {
            forget(ref);
        }
    }

    const Options& options_;
    std::atomic<std::uint64_t>& messages_;
    std::unique_ptr<PrivateBus> bus_;
    Clock::time_point retryAt_{};
    bool failing_ = false;
    Clock::time_point deadline_{};
    int budget_ = 0;
    QSet<QString> unansweredInUse_;
    QHash<QString, QSet<QString>> interfaces_;
    std::map<QString, std::uint32_t> probes_;
    std::map<QString, std::int64_t> pids_;
    std::map<QString, Focus> focus_;
    std::uint64_t sequence_ = 0;
};

// A text of embedded objects only (a web document around its text area) is not a field.
// `count` is the text's CharacterCount; only a short text is fetched to tell.
bool embeddedObjectsOnly(Session& session, const Ref& node, std::int64_t count) {
    if (count <= 0 || count > kEmbeddedOnlyProbe) {
        return false;
    }
    const Session::Answer text = session.ask(
        node, kText, QStringLiteral("GetText"),
        [&](BusMessage& m) { m.add(std::int32_t{0}).add(static_cast<std::int32_t>(count)); });
    const auto value = text.ok() ? text.reply.string() : std::nullopt;
    return value && !value->isEmpty() && std::all_of(value->begin(), value->end(), [](QChar c) {
               return c == kObjectReplacement;
           });
}

// Finds the field that has the focus: where the focus events point, or by a search of the
// active window. Both go down to the deepest focused text that holds the caret.
class FocusFinder {
  public:
    explicit FocusFinder(Session& session) : session_(session) {}

    struct Found {
        Ref focused;  // the object that carries FOCUSED
        Ref field;    // the text inside it that holds the caret
    };

    std::optional<Found> find(std::optional<std::int64_t> pid, int& status) {
        for (const Ref& remembered : session_.rememberedFocus(pid)) {
            if (!has(session_.states(remembered), kStateFocused)) {
                session_.forget(remembered);
                continue;
            }
            if (auto field = fieldIn(remembered, 0)) {
                return Found{remembered, *field};
            }
        }
        auto found = search(pid, status);
        if (found) {
            session_.remember(found->focused);
        }
        return found;
    }

  private:
    std::optional<Found> search(std::optional<std::int64_t> pid, int& status) {
        const Session::Answer listed =
            session_.ask({kRegistry, kRootPath}, kAccessible, QStringLiteral("GetChildren"));
        const auto listedApps = listed.ok() ? listed.reply.references(4096) : std::nullopt;
        if (!listedApps) {
            status = listed.status != 0 ? listed.status : -1;
            return std::nullopt;
        }
        std::vector<Ref> apps = *listedApps;
        if (pid) {
            std::erase_if(apps,
                          [&](const Ref& app) { return session_.processOf(app.service) != *pid; });
        }
        // Each application's windows, read once: a hung one is not asked twice.
        std::vector<std::vector<Ref>> windows;
        for (const Ref& app : apps) {
            windows.push_back(session_.children(app).value_or(std::vector<Ref>{}));
        }
        // Active windows first; then, for a front application that marks none, any window.
        for (const bool activeOnly : {true, false}) {
            for (const auto& appWindows : windows) {
                for (const Ref& window : appWindows) {
                    const auto states = session_.states(window);
                    if (!states || (activeOnly && !has(states, kStateActive))) {
                        continue;
                    }
                    if (has(states, kStateFocused)) {
                        if (auto field = fieldIn(window, 0)) {
                            return Found{window, *field};
                        }
                    }
                    if (auto found = below(window, 0)) {
                        return found;
                    }
                    if (session_.spent()) {
                        return std::nullopt;
                    }
                }
            }
        }
        return std::nullopt;
    }

    // Depth first through visible objects (GTK 4 marks only the frame SHOWING); a focused
    // object is looked into, and left for its siblings when it holds no text.
    std::optional<Found> below(const Ref& node, int depth) {
        if (depth > kMaxDepth) {
            return std::nullopt;
        }
        const auto children = session_.children(node);
        if (!children) {
            return std::nullopt;
        }
        for (const Ref& child : *children) {
            if (session_.spent()) {
                return std::nullopt;
            }
            const auto states = session_.states(child);
            if (has(states, kStateFocused)) {
                if (auto field = fieldIn(child, depth + 1)) {
                    return Found{child, *field};
                }
            } else if (has(states, kStateVisible) || has(states, kStateShowing)) {
                if (auto found = below(child, depth + 1)) {
                    return found;
                }
            }
        }
        return std::nullopt;
    }

    // The text that holds the caret in the focused `node`: itself, the embedded object its
    // text stands for, or a focused text below it.
    std::optional<Ref> fieldIn(const Ref& node, int depth, int hops = 0) {
        if (!session_.implements(node, kText)) {
            auto found = below(node, depth);
            return found ? std::optional<Ref>(found->field) : std::nullopt;
        }
        if (hops < kMaxEmbeddedHops && session_.implements(node, kHypertext) &&
            embeddedOnly(node)) {
            if (auto embedded = caretHolder(node)) {
                return fieldIn(*embedded, depth + 1, hops + 1);
            }
            return std::nullopt;
        }
        return node;
    }

    bool embeddedOnly(const Ref& node) {
        const auto count = session_.intProperty(node, kText, QStringLiteral("CharacterCount"));
        return count && embeddedObjectsOnly(session_, node, *count);
    }

    // The embedded object at the caret, through the hypertext's link there; failing that, a
    // child that is focused or holds a caret.
    std::optional<Ref> caretHolder(const Ref& node) {
        const auto caret = session_.intProperty(node, kText, QStringLiteral("CaretOffset"));
        if (caret && *caret >= 0) {
            const Session::Answer index =
                session_.ask(node, kHypertext, QStringLiteral("GetLinkIndex"),
                             [&](BusMessage& m) { m.add(*caret); });
            const auto linkIndex = index.ok() ? index.reply.int32() : std::nullopt;
            if (linkIndex && *linkIndex >= 0) {
                const Session::Answer link =
                    session_.ask(node, kHypertext, QStringLiteral("GetLink"),
                                 [&](BusMessage& m) { m.add(*linkIndex); });
                if (auto hyperlink = link.ok() ? link.reply.reference() : std::nullopt) {
                    if (hyperlink->service.isEmpty()) {
                        hyperlink->service = node.service;
                    }
                    const Session::Answer object =
                        session_.ask(*hyperlink, kHyperlink, QStringLiteral("GetObject"),
                                     [](BusMessage& m) { m.add(std::int32_t{0}); });
                    if (auto target = object.ok() ? object.reply.reference() : std::nullopt) {
                        if (target->service.isEmpty()) {
                            target->service = node.service;
                        }
                        if (!sameRef(*target, node)) {
                            return target;
                        }
                    }
                }
            }
        }
        const auto children = session_.children(node);
        if (!children) {
            return std::nullopt;
        }
        std::optional<Ref> withCaret;
        for (const Ref& child : *children) {
            if (session_.spent()) {
                break;
            }
            if (has(session_.states(child), kStateFocused)) {
                return child;
            }
            if (!withCaret && session_.implements(child, kText)) {
                const auto offset =
                    session_.intProperty(child, kText, QStringLiteral("CaretOffset"));
                if (offset && *offset >= 0) {
                    withCaret = child;
                }
            }
        }
        return withCaret;
    }

    Session& session_;
};

class FocusedElement final : public AtspiClient::Element {
  public:
    FocusedElement(Session& session, std::optional<Ref> ref, int status)
        : session_(session), ref_(std::move(ref)), status_(status) {}

    bool present() const override { return ref_.has_value(); }
    int lookupStatus() const override { return status_; }

    std::optional<QString> text() const override {
        if (!hasText()) {
            return std::nullopt;
        }
        return textBetween(0, -1);
    }

    std::optional<AtspiClient::TextLength> length() const override {
        if (!hasText()) {
            return std::nullopt;
        }
        const auto count = session_.intProperty(*ref_, kText, QStringLiteral("CharacterCount"));
        if (!count || *count < 0) {
            return std::nullopt;
        }
        if (embeddedObjectsOnly(session_, *ref_, *count)) {
            return AtspiClient::TextLength{*count, -1, true};
        }
        const auto caret = session_.intProperty(*ref_, kText, QStringLiteral("CaretOffset"));
        return AtspiClient::TextLength{*count, caret.value_or(-1)};
    }

    std::optional<QString> selectedText() const override {
        const auto range = firstSelection();
        if (!range || !range->ok || range->end <= range->start) {
            return std::nullopt;
        }
        auto selected = textBetween(range->start, range->end);
        if (!selected || selected->isEmpty()) {
            return std::nullopt;
        }
        return selected;
    }

    int replaceSelection(const QString& inserted) override {
        if (!hasText() || !session_.implements(*ref_, kEditableText)) {
            return -1;
        }
        const Session::Answer caret =
            session_.property(*ref_, kText, QStringLiteral("CaretOffset"));
        const auto caretOffset = caret.ok() ? caret.reply.int32() : std::nullopt;
        if (!caretOffset) {
            return caret.status != 0 ? caret.status : -1;
        }
        std::int32_t position = *caretOffset;
        const auto range = firstSelection();
        if (!range || !range->ok) {
            return range ? range->status : -1;
        }
        if (range->end > range->start) {
            const Session::Answer deleted =
                session_.ask(*ref_, kEditableText, QStringLiteral("DeleteText"),
                             [&](BusMessage& m) { m.add(range->start).add(range->end); });
            if (!deleted.ok()) {
                return unanswered(deleted) ? kNoReply : deleted.status;
            }
            position = range->start;
        }
        const std::int32_t length = insertLength(inserted);
        const Session::Answer done =
            session_.ask(*ref_, kEditableText, QStringLiteral("InsertText"), [&](BusMessage& m) {
                m.add(std::max<std::int32_t>(position, 0)).add(inserted).add(length);
            });
        if (!done.ok()) {
            return unanswered(done) ? kNoReply : done.status;
        }
        return done.reply.boolean().value_or(false) ? 0 : -1;
    }

    int setText(const QString& contents) override {
        if (!present() || !session_.implements(*ref_, kEditableText)) {
            return -1;
        }
        const Session::Answer done =
            session_.ask(*ref_, kEditableText, QStringLiteral("SetTextContents"),
                         [&](BusMessage& m) { m.add(contents); });
        if (!done.ok()) {
            return unanswered(done) ? kNoReply : done.status;
        }
        return done.reply.boolean().value_or(false) ? 0 : -1;
    }

  private:
    struct Range {
        bool ok = false;
        int status = 0;
        std::int32_t start = 0;
        std::int32_t end = 0;
    };

    bool hasText() const { return present() && session_.implements(*ref_, kText); }

    static bool unanswered(const Session::Answer& answer) {
        return answer.status == QDBusError::NoReply;
    }

    // A reply that is not a text is unreadable, never an empty text.
    std::optional<QString> textBetween(std::int32_t start, std::int32_t end) const {
        const Session::Answer reply = session_.ask(*ref_, kText, QStringLiteral("GetText"),
                                                   [&](BusMessage& m) { m.add(start).add(end); });
        if (!reply.ok() || dbus_message_has_signature(reply.reply.message().get(),
                                                      DBUS_TYPE_STRING_AS_STRING) == FALSE) {
            return std::nullopt;
        }
        const auto text = reply.reply.string();
        return text ? std::optional<QString>(normalised(*text)) : std::nullopt;
    }

    // The first selection, an empty range when there is none; none without a text.
    std::optional<Range> firstSelection() const {
        if (!hasText()) {
            return std::nullopt;
        }
        const Session::Answer count = session_.ask(*ref_, kText, QStringLiteral("GetNSelections"));
        const auto selections = count.ok() ? count.reply.int32() : std::nullopt;
        if (!selections) {
            return Range{false, count.status != 0 ? count.status : -1};
        }
        if (*selections <= 0) {
            return Range{true};
        }
        const Session::Answer range = session_.ask(*ref_, kText, QStringLiteral("GetSelection"),
                                                   [](BusMessage& m) { m.add(std::int32_t{0}); });
        const auto bounds = range.ok() ? range.reply.int32Pair() : std::nullopt;
        if (!bounds) {
            return Range{false, range.status != 0 ? range.status : -1};
        }
        return Range{true, 0, bounds->first, bounds->second};
    }

    // The length in bytes of UTF-8, the unit the protocol documents and GTK reads; Qt's
    // bridge reads it in UTF-16 units and cuts or pads the text to that count.
    std::int32_t insertLength(const QString& text) const {
        const Session::Answer toolkit = session_.property({ref_->service, kRootPath}, kApplication,
                                                          QStringLiteral("ToolkitName"));
        const auto name = toolkit.ok() ? toolkit.reply.string() : std::nullopt;
        const bool qt = name && name->compare(QLatin1String("Qt"), Qt::CaseInsensitive) == 0;
        return static_cast<std::int32_t>(qt ? text.size() : text.toUtf8().size());
    }

    Session& session_;
    std::optional<Ref> ref_;
    int status_;
};

FocusedElement locateFocused(Session& session, std::optional<std::int64_t> pid) {
    int status = 0;
    FocusFinder finder(session);
    auto found = finder.find(pid, status);
    if (!found) {
        return FocusedElement(session, std::nullopt, status);
    }
    return FocusedElement(session, std::move(found->field), 0);
}

}  // namespace

AtspiClient& AtspiClient::instance() {
    // Never destroyed: a call still stuck in another application must not outlive it.
    static AtspiClient* client = new AtspiClient(Options{});
    return *client;
}

AtspiClient::AtspiClient(Options options) : options_(std::move(options)) {
    thread_ = std::thread([this] { serve(); });
}

AtspiClient::~AtspiClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void AtspiClient::serve() {
    Session session(options_, messages_);
    std::unique_lock lock(mutex_);
    for (;;) {
        // Between uses the connection is read now and then: focus events and the answers
        // of pinged applications do not pile up.
        wake_.wait_for(
            lock,
            session.probing() ? std::chrono::milliseconds(100) : std::chrono::milliseconds(500),
            [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) {
            break;
        }
        std::shared_ptr<Task> task;
        if (!tasks_.empty()) {
            task = std::move(tasks_.front());
            tasks_.pop_front();
            if (task->givenUp) {
                // Nobody waits for it any more.
                --overdue_[task->kind];
                continue;
            }
        }
        lock.unlock();
        if (task) {
            const bool connected = session.begin(task->deadline);
            FocusedElement element =
                connected ? locateFocused(session, task->pid)
                          : FocusedElement(session, std::nullopt, QDBusError::Disconnected);
            task->run(element);
        } else {
            session.drain();
        }
        auto [pids, bus] = session.unanswered();
        lock.lock();
        unansweredPids_ = std::move(pids);
        busUnanswered_ = bus;
        if (task) {
            if (task->givenUp) {
                --overdue_[task->kind];
            }
            task->done.set_value();
        }
    }
}

AtspiClient::Call AtspiClient::withFocusedElement(std::optional<std::int64_t> pid, Kind kind,
                                                  std::function<void(Element&)> run) {
    auto task = std::make_shared<Task>();
    task->pid = pid;
    task->kind = static_cast<std::size_t>(kind);
    task->run = std::move(run);
    task->deadline = Clock::now() + options_.callTimeout;
    std::future<void> finished = task->done.get_future();
    {
        std::lock_guard lock(mutex_);
        if (overdue_[task->kind] > 0 || busUnanswered_ || (pid && unansweredPids_.contains(*pid))) {
            return Call::busy;
        }
        tasks_.push_back(task);
    }
    wake_.notify_one();
    if (finished.wait_until(task->deadline) == std::future_status::ready) {
        return Call::finished;
    }
    std::lock_guard lock(mutex_);
    if (finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        return Call::finished;
    }
    task->givenUp = true;
    ++overdue_[task->kind];
    return Call::timedOut;
}

}  // namespace halvoro
