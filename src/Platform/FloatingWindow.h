#pragma once

#include <QFlags>
#include <QRegion>

class QWidget;

namespace halvoro::FloatingWindow {

// The window layer of the floating panels on X11. None of these windows ever takes the
// keyboard focus: the text the user dictates goes where the focus is. Main thread only;
// off X11 (offscreen tests) the X11-specific steps do nothing.

// Window-manager states of a managed panel, set before each mapping.
enum class PanelState { skipTaskbar = 1, skipPager = 2, sticky = 4 };
using PanelStates = QFlags<PanelState>;

// The recording indicator: an override-redirect tool window, translucent, shown without
// activation. No window manager ever focuses it; it is on every desktop and above
// full-screen windows.
void configureIndicator(QWidget& window);

// The answer and suggestion panels: managed, frameless, kept above, never focused.
void configurePanel(QWidget& window);

// Shows the window without activating it and raises it ("order front regardless").
// For a managed panel, `states` are announced before it is mapped.
void orderFront(QWidget& window, PanelStates states = {});

// True when a compositing manager owns _NET_WM_CM_S<screen>; false off X11.
bool compositorRunning();

// Without a compositor a translucent window's transparent corners show black: clips the
// window to a rounded rectangle of its size then, and lifts the clip otherwise. Call it
// when the window is shown and when it is resized.
void clipToRoundedRect(QWidget& window, qreal radius, bool compositing);

// Limits where the window takes pointer input; outside `region` clicks reach the window
// below. An empty region resets to the whole window.
void setInputRegion(QWidget& window, const QRegion& region);

}  // namespace halvoro::FloatingWindow

Q_DECLARE_OPERATORS_FOR_FLAGS(halvoro::FloatingWindow::PanelStates)
