#include "Platform/AtspiClient.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QSet>
#include <QStringList>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "Support/Log.h"

namespace halvoro {

namespace {

constexpr auto kCallTimeout = std::chrono::seconds(4);
constexpr int kBusTimeoutMs = 1500;  // each message's deadline
constexpr int kSearchBudget = 4000;  // accessible objects visited per search at most

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kText = QStringLiteral("org.a11y.atspi.Text");
const QString kEditableText = QStringLiteral("org.a11y.atspi.EditableText");
const QString kApplication = QStringLiteral("org.a11y.atspi.Application");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// Bits of the state set (two 32-bit words).
constexpr int kStateActive = 1;
constexpr int kStateFocused = 12;
constexpr int kStateShowing = 25;

struct ObjectRef {
    QString service;
    QString path;
};

struct Reply {
    int status = 0;  // 0, or the bus's error type (-1 where it gave none)
    QList<QVariant> values;
    bool ok() const { return status == 0; }
};

int statusOf(const QDBusError& error) {
    const int type = static_cast<int>(error.type());
    return type != 0 ? type : -1;
}

bool unanswered(QDBusError::ErrorType type) {
    return type == QDBusError::NoReply || type == QDBusError::Timeout ||
           type == QDBusError::TimedOut;
}

// A variant as the bus delivered it: a QDBusVariant ("v") is opened.
QVariant plain(const QVariant& value) {
    if (value.userType() == qMetaTypeId<QDBusVariant>()) {
        return value.value<QDBusVariant>().variant();
    }
    return value;
}

std::vector<ObjectRef> referencesIn(const QVariant& value) {
    std::vector<ObjectRef> refs;
    if (value.userType() != qMetaTypeId<QDBusArgument>()) {
        return refs;
    }
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a(so)")) {
        return refs;
    }
    argument.beginArray();
    while (!argument.atEnd()) {
        QString service;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> service >> path;
        argument.endStructure();
        refs.push_back({service, path.path()});
    }
    argument.endArray();
    return refs;
}

// The private connection to the accessibility bus, on the client's thread only.
class Bus {
  public:
    Bus() = default;
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;
    ~Bus() {
        if (connection_) {
            QDBusConnection::disconnectFromBus(kName);
        }
    }

    // A fresh use: applications that hung in an earlier one get another chance.
    void beginUse() { unanswered_.clear(); }

    Reply call(const ObjectRef& ref, const QString& interface, const QString& method,
               const QList<QVariant>& arguments = {}) {
        if (unanswered_.contains(ref.service)) {
            return {static_cast<int>(QDBusError::NoReply), {}};
        }
        if (!connected()) {
            return {static_cast<int>(QDBusError::Disconnected), {}};
        }
        QDBusMessage message =
            QDBusMessage::createMethodCall(ref.service, ref.path, interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply = connection_->call(message, QDBus::Block, kBusTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage) {
            return {0, reply.arguments()};
        }
        const QDBusError error(reply);
        if (unanswered(error.type())) {
            // Skipped for the rest of this use: a hung application costs one deadline.
            unanswered_.insert(ref.service);
        }
        return {statusOf(error), {}};
    }

    Reply property(const ObjectRef& ref, const QString& interface, const QString& name) {
        Reply reply = call(ref, kProperties, QStringLiteral("Get"), {interface, name});
        if (reply.ok() && !reply.values.isEmpty()) {
            reply.values.first() = plain(reply.values.first());
        }
        return reply;
    }

    std::optional<std::uint32_t> processOf(const QString& service) {
        const Reply reply =
            call({QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus")},
                 QStringLiteral("org.freedesktop.DBus"),
                 QStringLiteral("GetConnectionUnixProcessID"), {service});
        if (!reply.ok() || reply.values.isEmpty()) {
            return std::nullopt;
        }
        return reply.values.first().toUInt();
    }

  private:
    static inline const QString kName = QStringLiteral("halvoro-accessibility-reader");

    bool connected() {
        if (connection_ && connection_->isConnected()) {
            return true;
        }
        if (connection_) {
            connection_.reset();
            QDBusConnection::disconnectFromBus(kName);
        }
        const QString address = busAddress();
        if (address.isEmpty()) {
            return false;
        }
        QDBusConnection connection = QDBusConnection::connectToBus(address, kName);
        if (!connection.isConnected()) {
            QDBusConnection::disconnectFromBus(kName);
            return false;
        }
        connection_ = connection;
        return true;
    }

    // Where the session's accessibility bus listens: the environment's override, or the
    // session bus's launcher.
    static QString busAddress() {
        const QString fromEnvironment = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
        if (!fromEnvironment.isEmpty()) {
            return fromEnvironment;
        }
        const QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        const QDBusMessage reply =
            QDBusConnection::sessionBus().call(call, QDBus::Block, kBusTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return {};
        }
        return reply.arguments().first().toString();
    }

    std::optional<QDBusConnection> connection_;
    QSet<QString> unanswered_;
};

// The client thread's bus, while it runs.
thread_local Bus* clientBus = nullptr;

class Accessible {
  public:
    Accessible(Bus& bus, ObjectRef ref) : bus_(bus), ref_(std::move(ref)) {}

    const ObjectRef& ref() const { return ref_; }

    std::optional<std::vector<ObjectRef>> children() const {
        const Reply reply = bus_.call(ref_, kAccessible, QStringLiteral("GetChildren"));
        if (!reply.ok() || reply.values.isEmpty()) {
            return std::nullopt;
        }
        std::vector<ObjectRef> refs = referencesIn(reply.values.first());
        for (ObjectRef& child : refs) {
            // A toolkit may leave its own name out of the references it gives.
            if (child.service.isEmpty()) {
                child.service = ref_.service;
            }
        }
        return refs;
    }

    // None when the application did not answer.
    std::optional<QList<uint>> states() const {
        const Reply reply = bus_.call(ref_, kAccessible, QStringLiteral("GetState"));
        if (!reply.ok() || reply.values.isEmpty()) {
            return std::nullopt;
        }
        return qdbus_cast<QList<uint>>(reply.values.first());
    }

    static bool has(const std::optional<QList<uint>>& states, int state) {
        const auto word = static_cast<qsizetype>(state / 32);
        return states && word < states->size() && ((*states)[word] & (1u << (state % 32))) != 0;
    }

    bool implements(const QString& interface) const {
        if (!interfaces_) {
            const Reply reply = bus_.call(ref_, kAccessible, QStringLiteral("GetInterfaces"));
            interfaces_ = reply.ok() && !reply.values.isEmpty()
                              ? qdbus_cast<QStringList>(reply.values.first())
                              : QStringList();
        }
        return interfaces_->contains(interface);
    }

    Reply call(const QString& interface, const QString& method,
               const QList<QVariant>& arguments = {}) const {
        return bus_.call(ref_, interface, method, arguments);
    }

    Reply property(const QString& interface, const QString& name) const {
        return bus_.property(ref_, interface, name);
    }

  private:
    Bus& bus_;
    ObjectRef ref_;
    mutable std::optional<QStringList> interfaces_;
};

// Depth-first search for the focused descendant, through showing objects only.
std::optional<ObjectRef> findFocused(Bus& bus, const Accessible& node, int& budget) {
    if (--budget < 0) {
        return std::nullopt;
    }
    const auto children = node.children();
    if (!children) {
        return std::nullopt;
    }
    for (const ObjectRef& ref : *children) {
        if (budget < 0) {
            break;
        }
        const Accessible child(bus, ref);
        const auto states = child.states();
        if (Accessible::has(states, kStateFocused)) {
            return ref;
        }
        if (Accessible::has(states, kStateShowing)) {
            if (auto found = findFocused(bus, child, budget)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

class FocusedElement final : public AtspiClient::Element {
  public:
    FocusedElement(Bus& bus, std::optional<ObjectRef> ref, int status)
        : bus_(bus), status_(status) {
        if (ref) {
            accessible_.emplace(bus, std::move(*ref));
        }
    }

    bool present() const override { return accessible_.has_value(); }
    int lookupStatus() const override { return status_; }

    std::optional<QString> text() const override {
        if (!hasText()) {
            return std::nullopt;
        }
        const Reply reply = accessible_->call(kText, QStringLiteral("GetText"), {0, -1});
        if (!reply.ok() || reply.values.isEmpty()) {
            return std::nullopt;
        }
        return reply.values.first().toString();
    }

    std::optional<QString> selectedText() const override {
        const auto range = firstSelection();
        if (!range || !range->ok || range->end <= range->start) {
            return std::nullopt;
        }
        const Reply reply =
            accessible_->call(kText, QStringLiteral("GetText"), {range->start, range->end});
        if (!reply.ok() || reply.values.isEmpty()) {
            return std::nullopt;
        }
        QString selected = reply.values.first().toString();
        if (selected.isEmpty()) {
            return std::nullopt;
        }
        return selected;
    }

    int replaceSelection(const QString& inserted) override {
        if (!hasText() || !accessible_->implements(kEditableText)) {
            return -1;
        }
        const Reply caret = accessible_->property(kText, QStringLiteral("CaretOffset"));
        if (!caret.ok() || caret.values.isEmpty()) {
            return caret.status != 0 ? caret.status : -1;
        }
        int position = caret.values.first().toInt();
        const auto range = firstSelection();
        if (!range || !range->ok) {
            return range ? range->status : -1;
        }
        if (range->end > range->start) {
            const Reply deleted = accessible_->call(kEditableText, QStringLiteral("DeleteText"),
                                                    {range->start, range->end});
            if (!deleted.ok()) {
                return kNoReply;
            }
            position = range->start;
        }
        const Reply done =
            accessible_->call(kEditableText, QStringLiteral("InsertText"),
                              {std::max(position, 0), inserted, insertLength(inserted)});
        if (!done.ok()) {
            return kNoReply;
        }
        return accepted(done) ? 0 : -1;
    }

    int setText(const QString& contents) override {
        if (!present() || !accessible_->implements(kEditableText)) {
            return -1;
        }
        const Reply done =
            accessible_->call(kEditableText, QStringLiteral("SetTextContents"), {contents});
        if (!done.ok()) {
            return kNoReply;
        }
        return accepted(done) ? 0 : -1;
    }

  private:
    struct Range {
        bool ok = false;
        int status = 0;
        int start = 0;
        int end = 0;
    };

    bool hasText() const { return present() && accessible_->implements(kText); }

    static bool accepted(const Reply& reply) {
        return !reply.values.isEmpty() && reply.values.first().toBool();
    }

    // The first selection, an empty range when there is none; none without a text.
    std::optional<Range> firstSelection() const {
        if (!hasText()) {
            return std::nullopt;
        }
        const Reply count = accessible_->call(kText, QStringLiteral("GetNSelections"));
        if (!count.ok() || count.values.isEmpty()) {
            return Range{false, count.status != 0 ? count.status : -1};
        }
        if (count.values.first().toInt() <= 0) {
            return Range{true};
        }
        const Reply range = accessible_->call(kText, QStringLiteral("GetSelection"), {0});
        if (!range.ok() || range.values.size() < 2) {
            return Range{false, range.status != 0 ? range.status : -1};
        }
        return Range{true, 0, range.values[0].toInt(), range.values[1].toInt()};
    }

    // The length in bytes of UTF-8, the unit the protocol documents and GTK reads; Qt's
    // bridge reads it in UTF-16 units and cuts or pads the text to that count.
    int insertLength(const QString& text) const {
        const Accessible application(bus_, {accessible_->ref().service, kRootPath});
        const Reply toolkit = application.property(kApplication, QStringLiteral("ToolkitName"));
        const bool qt = toolkit.ok() && !toolkit.values.isEmpty() &&
                        toolkit.values.first().toString().compare(QLatin1String("Qt"),
                                                                  Qt::CaseInsensitive) == 0;
        return static_cast<int>(qt ? text.size() : text.toUtf8().size());
    }

    Bus& bus_;
    std::optional<Accessible> accessible_;
    int status_;
};

FocusedElement locateFocused(Bus& bus, std::optional<std::int64_t> pid) {
    const Accessible desktop(bus, {QStringLiteral("org.a11y.atspi.Registry"), kRootPath});
    const Reply listed = desktop.call(kAccessible, QStringLiteral("GetChildren"));
    if (!listed.ok() || listed.values.isEmpty()) {
        return FocusedElement(bus, std::nullopt, listed.status != 0 ? listed.status : -1);
    }
    std::vector<ObjectRef> apps = referencesIn(listed.values.first());
    if (pid) {
        std::erase_if(apps, [&bus, &pid](const ObjectRef& app) {
            const auto process = bus.processOf(app.service);
            return !process || static_cast<std::int64_t>(*process) != *pid;
        });
    }
    // Each application's windows, read once: a hung one is not asked twice.
    std::vector<std::vector<ObjectRef>> windows;
    for (const ObjectRef& app : apps) {
        windows.push_back(Accessible(bus, app).children().value_or(std::vector<ObjectRef>{}));
    }
    int budget = kSearchBudget;
    // Active windows first; then, for a front application that marks none, any window.
    for (const bool activeOnly : {true, false}) {
        for (const auto& appWindows : windows) {
            for (const ObjectRef& ref : appWindows) {
                const Accessible window(bus, ref);
                const auto states = window.states();
                if (!states || (activeOnly && !Accessible::has(states, kStateActive))) {
                    continue;
                }
                if (Accessible::has(states, kStateFocused)) {
                    return FocusedElement(bus, ref, 0);
                }
                if (auto found = findFocused(bus, window, budget)) {
                    return FocusedElement(bus, std::move(found), 0);
                }
            }
        }
    }
    return FocusedElement(bus, std::nullopt, 0);
}

}  // namespace

AtspiClient& AtspiClient::instance() {
    // Never destroyed: a call still stuck in another application must not outlive it.
    static AtspiClient* client = new AtspiClient;
    return *client;
}

AtspiClient::AtspiClient() {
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
    Bus bus;
    clientBus = &bus;
    for (;;) {
        std::deque<std::function<void()>> tasks;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_) {
                break;
            }
            tasks.swap(tasks_);
        }
        for (auto& task : tasks) {
            bus.beginUse();
            task();
        }
    }
    clientBus = nullptr;
}

AtspiClient::Call AtspiClient::withFocusedElement(std::optional<std::int64_t> pid, Kind kind,
                                                  std::function<void(Element&)> task) {
    const auto k = static_cast<std::size_t>(kind);
    auto done = std::make_shared<std::promise<void>>();
    auto givenUp = std::make_shared<bool>(false);  // under `mutex_`
    std::future<void> finished = done->get_future();
    {
        std::lock_guard lock(mutex_);
        if (abandoned_[k] > 0 && pending_[k] > abandoned_[k]) {
            return Call::busy;
        }
        ++pending_[k];
        tasks_.push_back([this, pid, k, task = std::move(task), done, givenUp] {
            FocusedElement element = locateFocused(*clientBus, pid);
            task(element);
            std::lock_guard lock(mutex_);
            --pending_[k];
            if (*givenUp) {
                --abandoned_[k];  // the application answers again
            }
            done->set_value();
        });
    }
    wake_.notify_one();
    if (finished.wait_for(kCallTimeout) == std::future_status::ready) {
        return Call::finished;
    }
    std::lock_guard lock(mutex_);
    if (finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        return Call::finished;
    }
    *givenUp = true;
    ++abandoned_[k];
    return Call::timedOut;
}

}  // namespace halvoro
