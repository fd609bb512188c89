/*
 * Finds the application in front on the X display through a private X connection opened on the
 * first query and kept for the whole process. query() holds the connection's mutex throughout,
 * reads _NET_ACTIVE_WINDOW from the root window or else the input focus, climbs to the nearest
 * ancestor with a class hint, and then reads the process id, the GTK application id and the class
 * strings. applicationID() turns those fields into one identifier, falling back from the GTK id to
 * a desktop-file match and then to the class name.
 */
#include "Platform/X11ActiveWindow.h"

#include <mutex>

#include "Platform/DesktopFileIndex.h"
#include "Platform/X11ErrorTrap.h"

// Xlib after Qt: it defines macros (Status, Bool) that Qt's headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace halvoro {

namespace {

std::optional<QByteArray> windowProperty(Display* display, Window window, const char* name,
                                         Atom type, int* format) {
    // Passing True means the atom is never created; if no client has interned the name, no window
    // can carry the property, so there is nothing to read.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) {
        return std::nullopt;
    }
    Atom actualType = None;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so up to 4096 bytes are read; whatever remains beyond
    // that is ignored.
    if (XGetWindowProperty(display, window, atom, 0, 1024, False, type, &actualType, format, &count,
                           &remaining, &data) != Success ||
        actualType == None) {
        return std::nullopt;
    }
    // Xlib hands back format-32 data as an array of long, so each item takes sizeof(long) bytes.
    // For example, two items take 16 bytes on a 64-bit system, while format 8 takes one byte per
    // item.
    const qsizetype unit = *format == 32 ? static_cast<qsizetype>(sizeof(long)) : *format / 8;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count) * unit);
    XFree(data);
    return bytes;
}

std::optional<long> cardinal(Display* display, Window window, const char* name, Atom type) {
    int format = 0;
    const auto bytes = windowProperty(display, window, name, type, &format);
    // Only a format-32 property with at least one item is accepted; its first long is the value.
    if (!bytes || format != 32 || bytes->size() < static_cast<qsizetype>(sizeof(long))) {
        return std::nullopt;
    }
    return *reinterpret_cast<const long*>(bytes->constData());
}

bool hasClass(Display* display, Window window) {
    XClassHint hint{};
    // Xlib allocates both class strings, so they are freed here; only whether the hint exists
    // matters.
    if (!XGetClassHint(display, window, &hint)) {
        return false;
    }
    XFree(hint.res_name);
    XFree(hint.res_class);
    return true;
}

// The focus may sit on a child of the top-level window; climb to the one with a class.
Window topLevel(Display* display, Window window) {
    const Window root = DefaultRootWindow(display);
    while (window != None && window != root && !hasClass(display, window)) {
        Window parentRoot = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &parentRoot, &parent, &children, &count)) {
            return None;
        }
        if (children) {
            XFree(children);
        }
        window = parent;
    }
    // Reaching the root means no ancestor had a class, which is reported as no window.
    return window == root ? None : window;
}

// One connection for every query, kept for the life of the process: a query is a few
// property reads, not a new connection. Serialized by its mutex.
struct SharedDisplay {
    std::mutex mutex;
    Display* display = nullptr;
};

SharedDisplay& sharedDisplay() {
    static auto* shared = new SharedDisplay;  // never destroyed: no exit-time teardown race
    return *shared;
}

}  // namespace

std::optional<QString> desktopFileIDForWindowClass(const QString& instance, const QString& name) {
    return DesktopFileIndex::instance().idForWindowClass(instance, name);
}

std::optional<X11ActiveWindow> X11ActiveWindow::query() {
    SharedDisplay& shared = sharedDisplay();
    // One query at a time uses the shared connection, from opening it to the last property read.
    std::lock_guard lock(shared.mutex);
    if (!shared.display) {
        shared.display = XOpenDisplay(nullptr);
        if (!shared.display) {
            return std::nullopt;
        }
        // A window that closes between two of our requests must not end the process.
        X11ErrorTrap::adopt(shared.display);
    }
    Display* d = shared.display;
    Window window = None;
    if (const auto active = cardinal(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW)) {
        window = static_cast<Window>(*active);
    }
    if (window == None) {
        int revert = 0;
        XGetInputFocus(d, &window, &revert);
        // PointerRoot means the focus follows the pointer and names no particular window.
        if (window == PointerRoot) {
            window = None;
        }
    }
    window = window == None ? None : topLevel(d, window);
    if (window == None) {
        return std::nullopt;
    }
    X11ActiveWindow result;
    result.window = window;
    if (const auto pid = cardinal(d, window, "_NET_WM_PID", XA_CARDINAL)) {
        result.pid = *pid;
    }
    int format = 0;
    if (const auto id = windowProperty(d, window, "_GTK_APPLICATION_ID", AnyPropertyType, &format);
        id && format == 8 && !id->isEmpty()) {
        result.gtkApplicationID = QString::fromUtf8(*id);
    }
    XClassHint hint{};
    if (XGetClassHint(d, window, &hint)) {
        result.wmClassInstance = QString::fromLocal8Bit(hint.res_name);
        result.wmClassName = QString::fromLocal8Bit(hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return result;
}

std::optional<QString> X11ActiveWindow::applicationID() const {
    if (gtkApplicationID) {
        return gtkApplicationID;
    }
    // The desktop-file match ranks below the GTK id but above the raw class name.
    if (auto id = desktopFileIDForWindowClass(wmClassInstance, wmClassName)) {
        return id;
    }
    if (!wmClassName.isEmpty()) {
        return wmClassName;
    }
    return std::nullopt;
}

}  // namespace halvoro
