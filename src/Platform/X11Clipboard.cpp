#include "Platform/X11Clipboard.h"

#include "Platform/X11ErrorTrap.h"

#include <QStringList>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <future>

namespace halvoro {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr auto kCallTimeout = std::chrono::seconds(5);
constexpr auto kOwnerTimeout = std::chrono::milliseconds(1500);
// A snapshot is read whole within this time (inside the call's own bound) and this size.
constexpr auto kSnapshotBound = std::chrono::milliseconds(4500);
constexpr qsizetype kSnapshotCap = qsizetype{64} * 1024 * 1024;

struct Transfer {  // an incremental send to one requestor
    Window requestor;
    Atom property;
    Atom type;
    QByteArray data;
    qsizetype offset = 0;
    std::int64_t changes = 0;  // the write whose content this is
};

}  // namespace

struct X11Clipboard::Connection {
    Display* display = nullptr;
    Window window = 0;
    int fixesEventBase = 0;
    bool broken = false;

    Atom clipboard = 0, targets = 0, timestamp = 0, incr = 0, multiple = 0, transfer = 0, clock = 0;

    bool owned = false;
    Time ownedSince = CurrentTime;
    Formats formats;
    std::int64_t changes = 0;
    std::vector<Transfer> transfers;
    qsizetype chunk = 65536;
    FetchLog* fetchLog = nullptr;
    // The bits of a resource id that a client chooses; the others name the client.
    unsigned long clientMask = 0;

    unsigned long clientOf(Window window) const { return window & ~clientMask; }

    Atom atom(const QString& name) const {
        return XInternAtom(display, name.toUtf8().constData(), False);
    }
    QString name(Atom a) const {
        char* raw = XGetAtomName(display, a);
        if (!raw) {
            return {};
        }
        QString result = QString::fromUtf8(raw);
        XFree(raw);
        return result;
    }

    void handle(XEvent& event);
    // Handles every event already received.
    void drain();
    void answer(const XSelectionRequestEvent& request);
    // Puts `target` of what we own into `property` on `requestor`; false when we offer no
    // such target.
    bool provide(Window requestor, Atom property, Atom target);
    // Answers each (target, property) pair the requestor listed, marking refused ones.
    bool provideMultiple(Window requestor, Atom property);
    void continueTransfer(const XPropertyEvent& event);
    bool waitFor(const std::function<bool(const XEvent&)>& match, XEvent& out,
                 std::chrono::milliseconds timeout);
    Time serverTime();
    struct Converted {
        enum { ok, refused, incomplete } status = incomplete;
        int format = 0;
        QByteArray data;
    };
    // Asks the owner for one target. `refused`: the owner answered without data;
    // `incomplete`: no answer by `deadline`, a broken transfer, or more than `budget` bytes.
    Converted convert(Atom target, SteadyClock::time_point deadline, qsizetype budget);
};

void X11Clipboard::Connection::handle(XEvent& event) {
    if (event.type == fixesEventBase + XFixesSelectionNotify) {
        const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        // Our own writes are counted when they are made.
        if (notify.selection == clipboard && notify.owner != window) {
            ++changes;
        }
        return;
    }
    switch (event.type) {
        case SelectionRequest:
            answer(event.xselectionrequest);
            break;
        case SelectionClear:
            if (event.xselectionclear.selection == clipboard) {
                owned = false;
                formats.clear();
            }
            break;
        case PropertyNotify:
            continueTransfer(event.xproperty);
            break;
        default:
            break;
    }
}

void X11Clipboard::Connection::drain() {
    XSync(display, False);
    while (!broken && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        handle(event);
    }
}

void X11Clipboard::Connection::answer(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = None;
    reply.xselection.time = request.time;

    const Atom property = request.property == None ? request.target : request.property;
    const bool current = request.time == CurrentTime || request.time >= ownedSince;
    if (request.selection == clipboard && owned && current) {
        if (request.target == multiple) {
            // The pairs are read from the property, which an obsolete requestor may omit.
            if (request.property != None && provideMultiple(request.requestor, property)) {
                reply.xselection.property = property;
            }
        } else if (provide(request.requestor, property, request.target)) {
            reply.xselection.property = property;
        }
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

bool X11Clipboard::Connection::provide(Window requestor, Atom property, Atom target) {
    if (target == targets) {
        std::vector<long> list{static_cast<long>(targets), static_cast<long>(timestamp),
                               static_cast<long>(multiple)};
        for (const auto& [format, data] : formats) {
            list.push_back(static_cast<long>(atom(format)));
        }
        XChangeProperty(display, requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()),
                        static_cast<int>(list.size()));
        return true;
    }
    if (target == timestamp) {
        const long time = static_cast<long>(ownedSince);
        XChangeProperty(display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&time), 1);
        return true;
    }
    const auto found = formats.find(name(target));
    if (found == formats.end()) {
        return false;
    }
    const QByteArray& data = found->second;
    if (data.size() > chunk) {
        XSelectInput(display, requestor, PropertyChangeMask);
        const long size = static_cast<long>(data.size());
        XChangeProperty(display, requestor, property, incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        transfers.push_back({requestor, property, target, data, 0, changes});
        return true;
    }
    XChangeProperty(display, requestor, property, target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.constData()),
                    static_cast<int>(data.size()));
    // The data is in the requestor's property: what we own may change from here on.
    fetchLog->record(changes, clientOf(requestor));
    return true;
}

bool X11Clipboard::Connection::provideMultiple(Window requestor, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, requestor, property, 0, LONG_MAX / 4, False, AnyPropertyType,
                           &type, &format, &count, &remaining, &raw) != Success ||
        !raw || format != 32) {
        if (raw) {
            XFree(raw);
        }
        return false;
    }
    std::vector<long> pairs(reinterpret_cast<const long*>(raw),
                            reinterpret_cast<const long*>(raw) + count);
    XFree(raw);
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const auto target = static_cast<Atom>(pairs[i]);
        const auto into = static_cast<Atom>(pairs[i + 1]);
        if (target == multiple || into == None || !provide(requestor, into, target)) {
            pairs[i + 1] = None;
        }
    }
    XChangeProperty(display, requestor, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pairs.data()),
                    static_cast<int>(pairs.size()));
    return true;
}

void X11Clipboard::Connection::continueTransfer(const XPropertyEvent& event) {
    if (event.state != PropertyDelete) {
        return;
    }
    const auto it = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& t) {
        return t.requestor == event.window && t.property == event.atom;
    });
    if (it == transfers.end()) {
        return;
    }
    const qsizetype length = std::min(chunk, it->data.size() - it->offset);
    XChangeProperty(display, it->requestor, it->property, it->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(it->data.constData() + it->offset),
                    static_cast<int>(length));
    it->offset += length;
    if (length == 0) {
        fetchLog->record(it->changes, clientOf(it->requestor));
        if (it->requestor != window) {
            XSelectInput(display, it->requestor, NoEventMask);
        }
        transfers.erase(it);
    }
    XFlush(display);
}

bool X11Clipboard::Connection::waitFor(const std::function<bool(const XEvent&)>& match, XEvent& out,
                                       std::chrono::milliseconds timeout) {
    const auto deadline = SteadyClock::now() + timeout;
    XFlush(display);
    while (!broken) {
        while (!broken && XPending(display) > 0) {
            XNextEvent(display, &out);
            if (match(out)) {
                return true;
            }
            handle(out);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    return false;
}

Time X11Clipboard::Connection::serverTime() {
    XChangeProperty(display, window, clock, XA_INTEGER, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    if (waitFor(
            [this](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.window == window &&
                       e.xproperty.atom == clock;
            },
            event, kOwnerTimeout)) {
        return event.xproperty.time;
    }
    return CurrentTime;
}

X11Clipboard::Connection::Converted X11Clipboard::Connection::convert(
    Atom target, SteadyClock::time_point deadline, qsizetype budget) {
    Converted result;
    auto left = [deadline] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    };
    XDeleteProperty(display, window, transfer);
    XConvertSelection(display, clipboard, target, transfer, window, CurrentTime);
    XEvent event;
    if (!waitFor(
            [this](const XEvent& e) {
                return e.type == SelectionNotify && e.xselection.requestor == window &&
                       e.xselection.selection == clipboard;
            },
            event, left())) {
        result.status = Converted::incomplete;
        return result;
    }
    if (event.xselection.property == None) {
        result.status = Converted::refused;
        return result;
    }
    auto readProperty = [this](Atom* type, int* fmt, QByteArray* data) {
        unsigned long count = 0, remaining = 0;
        unsigned char* raw = nullptr;
        if (XGetWindowProperty(display, window, transfer, 0, LONG_MAX / 4, True, AnyPropertyType,
                               type, fmt, &count, &remaining, &raw) != Success) {
            return false;
        }
        const qsizetype unit = *fmt == 32 ? static_cast<qsizetype>(sizeof(long)) : *fmt / 8;
        if (raw) {
            data->append(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(count) * unit);
            XFree(raw);
        }
        return true;
    };
    Atom type = None;
    if (!readProperty(&type, &result.format, &result.data)) {
        result.status = Converted::incomplete;
        return result;
    }
    if (type != incr) {
        result.status = result.data.size() > budget ? Converted::incomplete : Converted::ok;
        return result;
    }
    // Incremental transfer: each deletion of the property asks for the next piece, and an
    // empty piece ends it. The announced size lets an oversized one stop at once.
    if (result.data.size() >= static_cast<qsizetype>(sizeof(long)) &&
        *reinterpret_cast<const long*>(result.data.constData()) > budget) {
        result.status = Converted::incomplete;
        return result;
    }
    result.data.clear();
    for (;;) {
        if (!waitFor(
                [this](const XEvent& e) {
                    return e.type == PropertyNotify && e.xproperty.window == window &&
                           e.xproperty.atom == transfer && e.xproperty.state == PropertyNewValue;
                },
                event, left())) {
            result.status = Converted::incomplete;
            return result;
        }
        QByteArray piece;
        if (!readProperty(&type, &result.format, &piece)) {
            result.status = Converted::incomplete;
            return result;
        }
        if (piece.isEmpty()) {
            result.status = Converted::ok;
            return result;
        }
        result.data.append(piece);
        if (result.data.size() > budget) {
            // Let the owner end its transfer: we no longer read the property.
            XDeleteProperty(display, window, transfer);
            result.status = Converted::incomplete;
            return result;
        }
    }
}

namespace {

void onConnectionLost(Display*, void* broken) {
    *static_cast<bool*>(broken) = true;
}

// Xlib's default handler ends the process when a connection breaks. Ours may break when
// the X server goes away; it then stops serving (see onConnectionLost) and every other
// connection keeps the handler it had.
std::atomic<Display*> ourDisplay{nullptr};
XIOErrorHandler previousHandler = nullptr;

int onIOError(Display* display) {
    if (display == ourDisplay.load()) {
        return 0;
    }
    return previousHandler ? previousHandler(display) : 0;
}

}  // namespace

std::shared_ptr<X11Clipboard> X11Clipboard::shared() {
    static std::mutex mutex;
    // Kept for the life of the process once it exists: what we own on the clipboard lives
    // only as long as our connection does. Never destroyed, so no exit-time teardown
    // races the clipboard thread.
    static auto* instance = new std::shared_ptr<X11Clipboard>;
    std::lock_guard lock(mutex);
    if (!*instance) {
        std::shared_ptr<X11Clipboard> clipboard(new X11Clipboard);
        if (!clipboard->start()) {
            return nullptr;
        }
        *instance = std::move(clipboard);
    }
    return *instance;
}

bool X11Clipboard::start() {
    auto c = std::make_unique<Connection>();
    c->display = XOpenDisplay(nullptr);
    if (!c->display) {
        return false;
    }
    int fixesError = 0;
    if (!XFixesQueryExtension(c->display, &c->fixesEventBase, &fixesError)) {
        XCloseDisplay(c->display);
        return false;
    }
    XSetIOErrorExitHandler(c->display, onConnectionLost, &c->broken);
    // A requestor's window may be gone by the time we answer it.
    X11ErrorTrap::adopt(c->display);
    c->fetchLog = &fetches_;
    // The server's resource-id mask, which Xlib's public layout of the display calls
    // private4 (resource_mask in its own).
    c->clientMask = reinterpret_cast<_XPrivDisplay>(c->display)->private4;
    ourDisplay = c->display;
    previousHandler = XSetIOErrorHandler(onIOError);
    c->window = XCreateSimpleWindow(c->display, DefaultRootWindow(c->display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(c->display, c->window, PropertyChangeMask);
    c->clipboard = XInternAtom(c->display, "CLIPBOARD", False);
    c->targets = XInternAtom(c->display, "TARGETS", False);
    c->timestamp = XInternAtom(c->display, "TIMESTAMP", False);
    c->incr = XInternAtom(c->display, "INCR", False);
    c->multiple = XInternAtom(c->display, "MULTIPLE", False);
    c->transfer = XInternAtom(c->display, "_HALVORO_CLIPBOARD", False);
    c->clock = XInternAtom(c->display, "_HALVORO_CLOCK", False);
    const long maxRequest =
        std::max(XExtendedMaxRequestSize(c->display), XMaxRequestSize(c->display));
    c->chunk = std::clamp<qsizetype>(static_cast<qsizetype>(maxRequest), 4096, 262144);
    XFixesSelectSelectionInput(c->display, c->window, c->clipboard,
                               XFixesSetSelectionOwnerNotifyMask |
                                   XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    XFlush(c->display);
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        XDestroyWindow(c->display, c->window);
        X11ErrorTrap::release(c->display);
        XCloseDisplay(c->display);
        return false;
    }
    connection_ = std::move(c);
    thread_ = std::thread([this] { serve(); });
    return true;
}

X11Clipboard::~X11Clipboard() {
    if (thread_.joinable()) {
        stopping_ = true;
        const eventfd_t one = 1;
        eventfd_write(wakeFd_, one);
        thread_.join();
    }
    if (connection_) {
        if (!connection_->broken) {
            XDestroyWindow(connection_->display, connection_->window);
        }
        X11ErrorTrap::release(connection_->display);
        XCloseDisplay(connection_->display);
    }
    if (wakeFd_ >= 0) {
        close(wakeFd_);
    }
}

void X11Clipboard::serve() {
    Connection& c = *connection_;
    while (!stopping_) {
        if (!c.broken && XPending(c.display) == 0) {
            pollfd fds[2] = {{ConnectionNumber(c.display), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
            poll(fds, c.broken ? 0 : 2, c.broken ? 0 : -1);
        }
        eventfd_t ignored = 0;
        eventfd_read(wakeFd_, &ignored);
        while (!c.broken && XPending(c.display) > 0) {
            XEvent event;
            XNextEvent(c.display, &event);
            c.handle(event);
        }
        std::deque<std::function<void(Connection&)>> tasks;
        {
            std::lock_guard lock(mutex_);
            tasks.swap(tasks_);
        }
        for (auto& task : tasks) {
            task(c);
        }
        if (c.broken && tasks.empty()) {
            // Nothing left to serve: wait for the next call or for the end.
            pollfd wake{wakeFd_, POLLIN, 0};
            poll(&wake, 1, -1);
        }
    }
}

bool X11Clipboard::call(std::function<void(Connection&)> task) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back([task = std::move(task), done](Connection& c) {
            task(c);
            done->set_value();
        });
    }
    const eventfd_t one = 1;
    eventfd_write(wakeFd_, one);
    return finished.wait_for(kCallTimeout) == std::future_status::ready;
}

namespace {

// Images come in every format the owner can encode; one lossless one gives them back.
const char* const kImagePreference[] = {"image/png", "image/tiff", "image/bmp", "image/x-bmp"};

bool isImage(const QString& name) {
    return name.startsWith(QLatin1String("image/")) ||
           name == QLatin1String("application/x-qt-image");
}

// Targets that name a conversion or an action rather than the content.
bool isMetaTarget(const QString& name) {
    static const QStringList names{
        QStringLiteral("TARGETS"),      QStringLiteral("TIMESTAMP"),    QStringLiteral("MULTIPLE"),
        QStringLiteral("SAVE_TARGETS"), QStringLiteral("DELETE"),       QStringLiteral("PIXMAP"),
        QStringLiteral("BITMAP"),       QStringLiteral("DRAWABLE"),     QStringLiteral("COLORMAP"),
        QStringLiteral("LENGTH"),       QStringLiteral("CLIENT_WINDOW")};
    return name.isEmpty() || names.contains(name) || name.startsWith(QLatin1String("INSERT_"));
}

// The targets whose data give the same content back: every non-image target, and of the
// images one lossless format (else the first one offered).
QStringList targetsToKeep(const QStringList& offered) {
    QStringList kept;
    QString image;
    for (const char* preferred : kImagePreference) {
        if (offered.contains(QLatin1String(preferred))) {
            image = QLatin1String(preferred);
            break;
        }
    }
    for (const QString& name : offered) {
        if (isMetaTarget(name) || kept.contains(name)) {
            continue;
        }
        if (isImage(name)) {
            if (image.isEmpty() && name.startsWith(QLatin1String("image/"))) {
                image = name;
            }
            continue;
        }
        kept << name;
    }
    if (!image.isEmpty()) {
        kept << image;
    }
    return kept;
}

}  // namespace

std::optional<std::vector<X11Clipboard::Formats>> X11Clipboard::read() {
    auto result = std::make_shared<std::optional<std::vector<Formats>>>();
    const auto deadline = SteadyClock::now() + kSnapshotBound;
    const bool finished = call([result, deadline](Connection& c) {
        if (c.broken) {
            return;
        }
        const Window owner = XGetSelectionOwner(c.display, c.clipboard);
        if (owner == None) {
            *result = std::vector<Formats>{};
            return;
        }
        if (owner == c.window) {
            *result = c.owned && !c.formats.empty() ? std::vector<Formats>{c.formats}
                                                    : std::vector<Formats>{};
            return;
        }
        const std::int64_t changesBefore = c.changes;
        const auto list = c.convert(c.targets, deadline, kSnapshotCap);
        if (list.status != Connection::Converted::ok || list.format != 32) {
            return;
        }
        const auto* atoms = reinterpret_cast<const long*>(list.data.constData());
        const qsizetype count = list.data.size() / static_cast<qsizetype>(sizeof(long));
        QStringList offered;
        for (qsizetype i = 0; i < count; ++i) {
            if (atoms[i] != None) {
                offered << c.name(static_cast<Atom>(atoms[i]));
            }
        }
        Formats formats;
        qsizetype total = 0;
        for (const QString& name : targetsToKeep(offered)) {
            auto data = c.convert(c.atom(name), deadline, kSnapshotCap - total);
            if (data.status == Connection::Converted::incomplete) {
                return;  // a snapshot we could not give back whole is no snapshot
            }
            if (data.status == Connection::Converted::ok && data.format == 8) {
                total += data.data.size();
                formats.insert_or_assign(name, std::move(data.data));
            }
        }
        // Drain notices of a new owner that arrived while we read.
        XSync(c.display, False);
        while (XPending(c.display) > 0) {
            XEvent event;
            XNextEvent(c.display, &event);
            c.handle(event);
        }
        if (c.changes != changesBefore || XGetSelectionOwner(c.display, c.clipboard) != owner) {
            return;  // the owner changed mid-read: what we hold is a mix
        }
        *result = std::vector<Formats>{std::move(formats)};
    });
    if (!finished) {
        return std::nullopt;
    }
    return *result;
}

void X11Clipboard::write(const Formats& formats) {
    call([formats](Connection& c) {
        if (c.broken) {
            return;
        }
        c.formats = formats;
        c.transfers.clear();
        const Time time = c.serverTime();
        XSetSelectionOwner(c.display, c.clipboard, c.window, time);
        c.owned = XGetSelectionOwner(c.display, c.clipboard) == c.window;
        if (c.owned) {
            c.ownedSince = time;
            ++c.changes;
        }
    });
}

std::int64_t X11Clipboard::changeCount() {
    auto result = std::make_shared<std::int64_t>(0);
    const bool finished = call([result](Connection& c) {
        if (!c.broken) {
            c.drain();
        }
        *result = c.changes;
    });
    // A count no write can produce, so an unanswered call never matches a remembered one.
    return finished ? *result : -1;
}

}  // namespace halvoro

namespace halvoro {

void X11Clipboard::FetchLog::record(std::int64_t changes, unsigned long client) {
    {
        std::lock_guard lock(mutex);
        entries.push_back({++sequence, changes, client});
        constexpr std::size_t kKept = 64;
        if (entries.size() > kKept) {
            entries.pop_front();
        }
    }
    fetched.notify_all();
}

X11Clipboard::Watch X11Clipboard::watchFetches() {
    auto result = std::make_shared<Watch>();
    call([this, result](Connection& c) {
        if (c.broken) {
            return;
        }
        // Requests that came before this point (a clipboard manager copying our content
        // at once) are handled first, so they do not count.
        c.drain();
        Window focus = None;
        int revert = 0;
        XGetInputFocus(c.display, &focus, &revert);
        result->client = focus != None && focus != PointerRoot ? c.clientOf(focus) : 0;
        result->changes = c.owned ? c.changes : -1;
        std::lock_guard lock(fetches_.mutex);
        result->mark = fetches_.sequence;
    });
    return *result;
}

X11Clipboard::Fetched X11Clipboard::waitForFetch(const Watch& watch,
                                                 std::chrono::nanoseconds timeout) {
    std::unique_lock lock(fetches_.mutex);
    const auto fetchedBy = [&](bool focusedOnly) {
        return std::any_of(fetches_.entries.begin(), fetches_.entries.end(), [&](const auto& e) {
            return e.sequence > watch.mark && e.changes == watch.changes &&
                   (!focusedOnly || watch.client == 0 || e.client == watch.client);
        });
    };
    if (fetches_.fetched.wait_for(lock, timeout, [&] { return fetchedBy(true); })) {
        return Fetched::byFocused;
    }
    return fetchedBy(false) ? Fetched::byAnother : Fetched::none;
}

}  // namespace halvoro
