#include "Platform/WindowBackdrop.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QWidget>
#include <bit>

// Xlib after Qt: it defines macros (Status, Bool) that Qt's headers use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace halvoro::WindowBackdrop {

namespace {

Display* applicationDisplay() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// An 8-bit channel placed in `mask`'s bits.
unsigned long channel(int value, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    const int bits = std::popcount(mask);
    const auto scaled =
        static_cast<unsigned long>(bits >= 8 ? value << (bits - 8) : value >> (8 - bits));
    return (scaled << std::countr_zero(mask)) & mask;
}

// Shows of top-level windows and changes of their palettes, application-wide.
class Watcher final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::PaletteChange) && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // A palette change of a window never shown waits for its show.
            if (widget->isWindow() && widget->internalWinId() != 0) {
                set(*widget, widget->palette().color(QPalette::Window));
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void set(QWidget& window, const QColor& color) {
    Display* display = applicationDisplay();
    if (display == nullptr || window.testAttribute(Qt::WA_TranslucentBackground)) {
        return;
    }
    // Qt's windows use the screen's default visual unless they are translucent.
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    if (visual == nullptr || visual->c_class != TrueColor) {
        return;
    }
    const QColor rgb = color.toRgb();
    const unsigned long pixel = channel(rgb.red(), visual->red_mask) |
                                channel(rgb.green(), visual->green_mask) |
                                channel(rgb.blue(), visual->blue_mask);
    XSetWindowBackground(display, static_cast<Window>(window.winId()), pixel);
    XFlush(display);
}

void install(QApplication& app) {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    app.installEventFilter(new Watcher(&app));
}

}  // namespace halvoro::WindowBackdrop
