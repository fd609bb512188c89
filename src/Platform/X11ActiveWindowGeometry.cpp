/*
 * Returns the position and size of the window that the window manager announces as active, using
 * the Qt application's own X connection. It reads the active window from the root window's
 * property, then asks the server for that window's attributes and its origin in root coordinates.
 * Errors during those two requests are silenced, and the previous handler is restored afterwards.
 */
#include "Platform/X11ActiveWindowGeometry.h"

#include <QGuiApplication>

// Xlib after Qt: it defines macros (Status, Bool) that Qt's headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace halvoro {

namespace {

Display* applicationDisplay() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

}  // namespace

std::optional<QRect> activeWindowGeometry() {
    Display* display = applicationDisplay();
    if (!display) {
        return std::nullopt;
    }
    const Window root = DefaultRootWindow(display);
    // True avoids creating the atom; without it, no window manager has ever set the property.
    const Atom activeAtom = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
    if (activeAtom == None) {
        return std::nullopt;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, activeAtom, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &remaining, &data) != Success) {
        return std::nullopt;
    }
    Window active = None;
    // Any other type, format or count means the property holds no single window id.
    if (data && type == XA_WINDOW && format == 32 && count == 1) {
        active = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) {
        XFree(data);
    }
    if (active == None) {
        return std::nullopt;
    }
    // A window that vanished between the two requests must not end the process.
    auto* previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes attributes{};
    const bool known = XGetWindowAttributes(display, active, &attributes) != 0;
    int x = 0, y = 0;
    Window child = None;
    const bool translated =
        known && XTranslateCoordinates(display, active, root, 0, 0, &x, &y, &child) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    // An unmapped or hidden window has no frame to report.
    if (!translated || attributes.map_state != IsViewable) {
        return std::nullopt;
    }
    // x and y are the window's own (0, 0) translated to the root window; the width and height come
    // from its attributes.
    return QRect(x, y, attributes.width, attributes.height);
}

}  // namespace halvoro
