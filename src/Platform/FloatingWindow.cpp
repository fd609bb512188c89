/*
 * Helpers that make top-level Qt widgets act as floating windows on X11 that do not accept the
 * keyboard focus. Indicators bypass the window manager. Panels stay managed, and orderFront sets
 * their protocols and states on the native window before its first mapping. Each Xlib call goes to
 * the application's own display and is skipped when there is none.
 */
#include "Platform/FloatingWindow.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QWidget>
#include <QWindow>
#include <vector>

// Xlib after Qt: it defines macros (Status, Bool) that Qt's headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace halvoro::FloatingWindow {

namespace {

Display* applicationDisplay() {
    // qGuiApp is null before the application exists, and nativeInterface yields null when it does
    // not run on X11.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

Atom atom(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// Qt announces WM_TAKE_FOCUS on every window; a window manager that sees it may hand such
// a window the focus on a click even though its input hint says no. Only the delete and
// ping protocols stay.
void dropTakeFocus(Display* display, Window window) {
    Atom protocols[] = {atom(display, "WM_DELETE_WINDOW"), atom(display, "_NET_WM_PING")};
    // XSetWMProtocols replaces the whole list, so WM_TAKE_FOCUS is gone once only these two are
    // set.
    XSetWMProtocols(display, window, protocols, 2);
}

// Qt merges the _NET_WM_STATE it finds on an unmapped window with its own (above, stays
// on top), so these survive the mapping.
void announceStates(Display* display, Window window, PanelStates states) {
    std::vector<Atom> atoms;
    if (states & PanelState::skipTaskbar) {
        atoms.push_back(atom(display, "_NET_WM_STATE_SKIP_TASKBAR"));
    }
    if (states & PanelState::skipPager) {
        atoms.push_back(atom(display, "_NET_WM_STATE_SKIP_PAGER"));
    }
    if (states & PanelState::sticky) {
        atoms.push_back(atom(display, "_NET_WM_STATE_STICKY"));
        // The all-ones value asks for the window on every desktop. Xlib takes format-32 data as an
        // array of long, hence unsigned long here and Atom in the vector.
        const unsigned long allDesktops = 0xFFFFFFFF;
        XChangeProperty(display, window, atom(display, "_NET_WM_DESKTOP"), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&allDesktops), 1);
    }
    XChangeProperty(display, window, atom(display, "_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
}

}  // namespace

void configureIndicator(QWidget& window) {
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.setFocusPolicy(Qt::NoFocus);
}

void configurePanel(QWidget& window) {
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setFocusPolicy(Qt::NoFocus);
}

void orderFront(QWidget& window, PanelStates states) {
    // Properties are set only while the window is still hidden, before show maps it; raise runs on
    // every call.
    if (!window.isVisible()) {
        if (Display* display = applicationDisplay()) {
            // winId creates the native window if it does not exist yet, so there is an X window to
            // set properties on.
            const auto id = static_cast<Window>(window.winId());
            dropTakeFocus(display, id);
            if (states) {
                announceStates(display, id, states);
            }
        }
        window.show();
    }
    window.raise();
}

bool compositorRunning() {
    Display* display = applicationDisplay();
    if (!display) {
        return false;
    }
    // The compositing manager owns a per-screen selection named _NET_WM_CM_S plus the screen
    // number, such as _NET_WM_CM_S0 on screen 0.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    return XGetSelectionOwner(display, atom(display, name.constData())) != None;
}

void clipToRoundedRect(QWidget& window, qreal radius, bool compositing) {
    // A compositor blends the translucent corners, so no mask is needed. Without one, the window
    // is cut to a polygon of its rounded outline at its current size, so a resize needs a new
    // call.
    if (compositing) {
        window.clearMask();
        return;
    }
    QPainterPath outline;
    outline.addRoundedRect(QRectF(window.rect()), radius, radius);
    window.setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void setInputRegion(QWidget& window, const QRegion& region) {
    Display* display = applicationDisplay();
    if (!display) {
        return;
    }
    const auto id = static_cast<Window>(window.winId());
    if (region.isEmpty()) {
        // An empty region resets the input shape to the default, the whole window, rather than
        // letting nothing through.
        XShapeCombineMask(display, id, ShapeInput, 0, 0, None, ShapeSet);
        return;
    }
    const qreal ratio = window.devicePixelRatioF();
    std::vector<XRectangle> rects;
    for (const QRect& r : region) {
        // Region rectangles are in logical pixels but the shape wants device pixels, so each is
        // scaled by the ratio and truncated to X's 16-bit fields.
        rects.push_back(XRectangle{static_cast<short>(r.x() * ratio),
                                   static_cast<short>(r.y() * ratio),
                                   static_cast<unsigned short>(r.width() * ratio),
                                   static_cast<unsigned short>(r.height() * ratio)});
    }
    XShapeCombineRectangles(display, id, ShapeInput, 0, 0, rects.data(),
                            static_cast<int>(rects.size()), ShapeSet, Unsorted);
    // Flushes so the server gets the shape now rather than at the next flush.
    XFlush(display);
}

}  // namespace halvoro::FloatingWindow
