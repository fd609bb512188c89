#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

class QWidget;

namespace halvoro {

// The screens as the floating panels see them, in the y-up space of ScreenCoordinates.
// Main thread only; every call asks afresh.
class DesktopScreens {
  public:
    virtual ~DesktopScreens() = default;

    // The visible frame (work area) of every screen, in the system's screen order; empty
    // when no screen is attached.
    virtual std::vector<QRectF> visibleFrames() const = 0;
    // The visible frame of the main screen: the screen of the active window, else the
    // primary screen; none without screens.
    virtual std::optional<QRectF> mainVisibleFrame() const = 0;
    virtual QPointF mouseLocation() const = 0;

    // Moves a top-level window so that its frame's bottom-left corner is at `origin`.
    virtual void moveWindow(QWidget& window, QPointF origin) const = 0;
    // The window's frame in y-up space.
    virtual QRectF windowFrame(const QWidget& window) const = 0;
};

}  // namespace halvoro
