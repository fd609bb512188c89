/*
 * Marks top-level windows with the EWMH skip-taskbar and skip-pager states while visible_ is
 * false, using an application-wide event filter. setVisible adds or removes the state on windows
 * already shown. The filter catches each later Show and applies the state one event-loop turn
 * afterwards. Displays other than X11 are left untouched.
 */
#include "App/TaskbarPresence.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Xlib last: its macros (Status, None, ...) clash with Qt's names.
#include <X11/Xlib.h>

namespace halvoro {

namespace {

// Menus and tool tips never reach the taskbar anyway.
bool isTaskbarWindow(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip;
}

}  // namespace

TaskbarPresence::TaskbarPresence(QObject* parent) : QObject(parent) {
    if (qApp != nullptr) {
        // qApp may be null if this is created before the application, and then only setVisible
        // acts.
        qApp->installEventFilter(this);
    }
}

TaskbarPresence::~TaskbarPresence() {
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

void TaskbarPresence::setVisible(bool visible) {
    visible_ = visible;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden windows get the state from the filter when shown, and only if presence is off by
        // then.
        if (window->isVisible() && isTaskbarWindow(window)) {
            apply(window, !visible_);
        }
    }
}

bool TaskbarPresence::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && !visible_) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->isWindow() && isTaskbarWindow(widget)) {
            // The window manager only takes the state of a window it has mapped.
            QTimer::singleShot(0, widget, [window = QPointer<QWidget>(widget), this] {
                if (window && window->isVisible() && !visible_) {
                    apply(window, true);
                }
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void TaskbarPresence::apply(QWidget* window, bool skip) {
    // Does nothing unless the application runs on X11.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) {
        return;
    }
    Display* display = x11->display();
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = static_cast<Window>(window->winId());
    message.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = skip ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
    message.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False));
    message.xclient.data.l[2] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False));
    message.xclient.data.l[3] = 1;  // sent by an application
    // Sent to the root window with these masks, as EWMH asks of a client that wants the window
    // manager to change a window's state.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
    // Flushed so the request leaves now rather than at the next Xlib call.
    XFlush(display);
}

}  // namespace halvoro
