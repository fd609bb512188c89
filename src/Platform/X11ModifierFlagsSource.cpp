#include "Platform/X11ModifierFlagsSource.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include <QThread>

#include "Platform/SyntheticInput.h"
#include "Platform/X11KeyboardLayout.h"
#include "Support/Log.h"

// Xlib defines macros (Status, None, Bool) that clash with Qt: include it last.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace halvoro {

namespace {

constexpr int kRequiredXIMajor = 2;
constexpr int kRequiredXIMinor = 1;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr openDisplay(const QByteArray& name) {
    return DisplayPtr(XOpenDisplay(name.isEmpty() ? nullptr : name.constData()));
}

// The XInput opcode when the display offers version 2.1 or later; also tells the
// server which version this client speaks, as raw events require.
std::optional<int> xinputOpcode(Display* display) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) {
        return std::nullopt;
    }
    int major = kRequiredXIMajor;
    int minor = kRequiredXIMinor;
    if (XIQueryVersion(display, &major, &minor) != Success) {
        return std::nullopt;
    }
    if (major < kRequiredXIMajor || (major == kRequiredXIMajor && minor < kRequiredXIMinor)) {
        return std::nullopt;
    }
    return opcode;
}

// What marks the session as a Wayland one, or empty for an X11 session.
QString waylandSession() {
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!display.isEmpty()) {
        return QStringLiteral("WAYLAND_DISPLAY=") + display;
    }
    if (qEnvironmentVariable("XDG_SESSION_TYPE")
            .compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("XDG_SESSION_TYPE=wayland");
    }
    return {};
}

// The XTest keyboards: the devices through which synthesized keys (ours among them) arrive.
std::vector<int> xtestKeyboards(Display* display) {
    std::vector<int> ids;
    const Atom marker = XInternAtom(display, "XTEST Device", True);
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        if (devices[i].use != XISlaveKeyboard) {
            continue;
        }
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        const bool marked =
            marker != None &&
            XIGetProperty(display, devices[i].deviceid, marker, 0, 1, False, AnyPropertyType, &type,
                          &format, &items, &after, &data) == Success &&
            items > 0 && data && data[0] != 0;
        if (data) {
            XFree(data);
        }
        if (marked || std::string_view(devices[i].name).ends_with("XTEST keyboard")) {
            ids.push_back(devices[i].deviceid);
        }
    }
    XIFreeDeviceInfo(devices);
    return ids;
}

QString displayLabel(const QByteArray& name) {
    if (!name.isEmpty()) {
        return QString::fromLocal8Bit(name);
    }
    const QByteArray env = qgetenv("DISPLAY");
    return env.isEmpty() ? QStringLiteral("(none)") : QString::fromLocal8Bit(env);
}

}  // namespace

struct X11ModifierFlagsSource::Connection {
    DisplayPtr display;
    int xiOpcode = 0;
    int xkbEventBase = 0;
    // Set by Xlib when the connection breaks; Xlib does nothing on it afterwards.
    bool lost = false;
    std::vector<int> xtestKeyboards;
};

X11ModifierFlagsSource::X11ModifierFlagsSource(QByteArray displayName)
    : displayName_(std::move(displayName)), wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

X11ModifierFlagsSource::~X11ModifierFlagsSource() {
    stopLoopThread();
    if (wakeFd_ >= 0) {
        close(wakeFd_);
    }
}

bool X11ModifierFlagsSource::preflightListenAccess() {
    const DisplayPtr display = openDisplay(displayName_);
    if (!display) {
        qCWarning(Log::hotkey()) << "key monitor: cannot open X display"
                                 << displayLabel(displayName_);
        return false;
    }
    if (!xinputOpcode(display.get())) {
        qCWarning(Log::hotkey()) << "key monitor: X display" << displayLabel(displayName_)
                                 << "lacks XInput 2.1";
        return false;
    }
    return wakeFd_ >= 0;
}

void X11ModifierFlagsSource::requestListenAccess() {
    // X11 has no permission to ask for: either the display offers raw events or not.
    qCInfo(Log::hotkey()) << "key monitor: global keys need an X11 session with XInput 2.1";
}

void X11ModifierFlagsSource::spawnLoopThread(std::function<void()> body) {
    std::lock_guard lock(threadMutex_);
    if (thread_.joinable()) {
        thread_.join();
    }
    thread_ = std::thread([body = std::move(body)] {
        // The kernel keeps 15 characters of a thread name; Qt sees the whole one.
        pthread_setname_np(pthread_self(), "com.halvoro.hot");
        QThread::currentThread()->setObjectName(QStringLiteral("com.halvoro.hotkey"));
        body();
    });
}

void X11ModifierFlagsSource::stopLoopThread() {
    std::lock_guard lock(threadMutex_);
    stopping_ = true;
    if (wakeFd_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wakeFd_, &one, sizeof one);
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    {
        std::lock_guard postLock(postMutex_);
        posted_.clear();
    }
    closeConnection();
}

bool X11ModifierFlagsSource::installTap(Callbacks callbacks) {
    // Under Wayland the X display is XWayland's, which sees keys only while one of its own
    // windows has the focus: listening there would miss most presses without a word.
    if (displayName_.isEmpty()) {
        if (const QString wayland = waylandSession(); !wayland.isEmpty()) {
            qCCritical(Log::hotkey()).noquote()
                << QStringLiteral(
                       "key monitor: global keys are not available in a Wayland "
                       "session (%1); log in to an X11 session to use them")
                       .arg(wayland);
            return false;
        }
    }
    auto connection = std::make_unique<Connection>();
    connection->display = openDisplay(displayName_);
    Display* display = connection->display.get();
    if (!display) {
        qCWarning(Log::hotkey()) << "key monitor: cannot open X display"
                                 << displayLabel(displayName_);
        return false;
    }
    const auto opcode = xinputOpcode(display);
    int xkbOpcode = 0;
    int xkbError = 0;
    int xkbMajor = XkbMajorVersion;
    int xkbMinor = XkbMinorVersion;
    if (!opcode || !XkbQueryExtension(display, &xkbOpcode, &connection->xkbEventBase, &xkbError,
                                      &xkbMajor, &xkbMinor)) {
        qCWarning(Log::hotkey()) << "key monitor: X display lacks XInput 2.1 or XKB";
        return false;
    }
    connection->xiOpcode = *opcode;
    XSetIOErrorExitHandler(
        display, [](Display*, void* data) { static_cast<Connection*>(data)->lost = true; },
        connection.get());

    connection_ = std::move(connection);
    callbacks_ = std::move(callbacks);
    // A new layout may only change the symbols (map notify): AltGr may come or go.
    constexpr unsigned int kKeymapEvents =
        XkbNewKeyboardNotifyMask | XkbNamesNotifyMask | XkbMapNotifyMask;
    XkbSelectEvents(display, XkbUseCoreKbd, kKeymapEvents, kKeymapEvents);
    selectEvents();
    loadKeymap();
    syncHeldKeys();
    XFlush(display);
    return true;
}

bool X11ModifierFlagsSource::isTapInstalled() const {
    return connection_ != nullptr;
}

void X11ModifierFlagsSource::enableTap() {
    if (!connection_) {
        return;
    }
    selectEvents();
    if (syncHeldKeys()) {
        deliverFlags();
    }
}

void X11ModifierFlagsSource::selectEvents() {
    Display* display = connection_->display.get();
    std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bits{};
    XISetMask(bits.data(), XI_RawKeyPress);
    XISetMask(bits.data(), XI_RawKeyRelease);
    XIEventMask mask{};
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = static_cast<int>(bits.size());
    mask.mask = bits.data();
    XISelectEvents(display, RootWindow(display, 0), &mask, 1);
    connection_->xtestKeyboards = xtestKeyboards(display);
    XFlush(display);
}

bool X11ModifierFlagsSource::loadKeymap() {
    Display* display = connection_->display.get();
    std::array<std::string_view, ModifierKeyTracker::kKeycodeCount> names{};
    XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
    if (keyboard && XkbGetNames(display, XkbKeyNamesMask, keyboard) == Success && keyboard->names &&
        keyboard->names->keys) {
        for (int keycode = keyboard->min_key_code; keycode <= keyboard->max_key_code; ++keycode) {
            const char* name = keyboard->names->keys[keycode].name;
            names[keycode] = std::string_view(name, strnlen(name, XkbKeyNameLength));
        }
    } else {
        qCWarning(Log::hotkey()) << "key monitor: no XKB key names; modifier keys unmapped";
    }
    const bool changed = tracker_.setKeyNames(names);
    rightAltIsLevel3Shift_ = X11KeyboardLayout::rightAltIsAltGr(display);
    if (keyboard) {
        XkbFreeKeyboard(keyboard, 0, True);
    }
    return changed;
}

bool X11ModifierFlagsSource::syncHeldKeys() {
    std::array<char, 32> keys{};
    XQueryKeymap(connection_->display.get(), keys.data());
    std::array<bool, ModifierKeyTracker::kKeycodeCount> down{};
    for (int keycode = 0; keycode < ModifierKeyTracker::kKeycodeCount; ++keycode) {
        down[keycode] = (static_cast<unsigned char>(keys[keycode / 8]) >> (keycode % 8)) & 1;
    }
    return tracker_.setPressedKeys(down);
}

void X11ModifierFlagsSource::deliverFlags() {
    if (callbacks_.onFlagsChanged) {
        callbacks_.onFlagsChanged(tracker_.flags());
    }
}

void X11ModifierFlagsSource::runLoop() {
    while (!stopping_) {
        runPostedBlocks();
        if (connection_) {
            drainEvents();
        }
        if (connection_ && connection_->lost) {
            qCCritical(Log::hotkey()) << "key monitor: lost the X connection";
            closeConnection();
        }
        if (stopping_) {
            break;
        }
        std::array<pollfd, 2> fds{{{wakeFd_, POLLIN, 0}, {-1, POLLIN, 0}}};
        if (connection_) {
            fds[1].fd = ConnectionNumber(connection_->display.get());
        }
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
            qCCritical(Log::hotkey()) << "key monitor: poll failed:" << strerror(errno);
            break;
        }
        if (fds[0].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] const auto got = read(wakeFd_, &count, sizeof count);
        }
        if (connection_ && (fds[1].revents & (POLLHUP | POLLERR))) {
            // Let Xlib notice on the next read and report the loss itself.
            XNoOp(connection_->display.get());
        }
    }
}

void X11ModifierFlagsSource::runPostedBlocks() {
    std::deque<std::function<void()>> blocks;
    {
        std::lock_guard lock(postMutex_);
        blocks.swap(posted_);
    }
    for (auto& block : blocks) {
        if (stopping_) {
            return;
        }
        block();
    }
}

void X11ModifierFlagsSource::drainEvents() {
    Display* display = connection_->display.get();
    // XPending flushes and reads; Xlib may also have queued events during round trips
    // made by posted blocks, so the queue is empty before the loop polls again.
    while (!connection_->lost && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == connection_->xkbEventBase) {
            const auto* xkb = reinterpret_cast<const XkbAnyEvent*>(&event);
            if ((xkb->xkb_type == XkbNewKeyboardNotify || xkb->xkb_type == XkbNamesNotify ||
                 xkb->xkb_type == XkbMapNotify) &&
                loadKeymap()) {
                deliverFlags();
            }
            continue;
        }
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != connection_->xiOpcode ||
            !XGetEventData(display, cookie)) {
            continue;
        }
        const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
        bool changed = false;
        if (SyntheticInput::inFlight() &&
            std::ranges::find(connection_->xtestKeyboards, raw->sourceid) !=
                connection_->xtestKeyboards.end()) {
            // Our own typing or paste shortcut, not the user's keys.
        } else if (cookie->evtype == XI_RawKeyPress) {
            noteKeyDownWhileModifierHeld(raw->detail);
            changed = tracker_.press(raw->detail);
        } else if (cookie->evtype == XI_RawKeyRelease) {
            changed = tracker_.release(raw->detail);
        }
        XFreeEventData(display, cookie);
        if (changed) {
            deliverFlags();
        }
    }
}

void X11ModifierFlagsSource::noteKeyDownWhileModifierHeld(int keycode) {
    if (tracker_.flags() != 0 && !tracker_.isModifier(keycode) &&
        callbacks_.onKeyDownWhileModifierHeld) {
        callbacks_.onKeyDownWhileModifierHeld();
    }
}

void X11ModifierFlagsSource::post(std::function<void()> block) {
    {
        std::lock_guard lock(postMutex_);
        posted_.push_back(std::move(block));
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wakeFd_, &one, sizeof one);
}

void X11ModifierFlagsSource::closeConnection() {
    connection_.reset();
    tracker_.setPressedKeys({});
}

}  // namespace halvoro
