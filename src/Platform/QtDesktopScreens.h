#pragma once

#include "Platform/DesktopScreens.h"

namespace halvoro {

// DesktopScreens from QGuiApplication's screens (visible frame = available geometry),
// the cursor position and, on X11, the active window's geometry for the main screen.
class QtDesktopScreens final : public DesktopScreens {
  public:
    std::vector<QRectF> visibleFrames() const override;
    std::optional<QRectF> mainVisibleFrame() const override;
    QPointF mouseLocation() const override;
    void moveWindow(QWidget& window, QPointF origin) const override;
    QRectF windowFrame(const QWidget& window) const override;
};

}  // namespace halvoro
