#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "Platform/DesktopScreens.h"
#include "Platform/ScreenCoordinates.h"

namespace halvoro::test {

// Screens a test lays out in the y-up space, with a primary screen of `primary` (Qt
// coordinates) for the conversion of window positions.
class FakeDesktopScreens final : public DesktopScreens {
  public:
    std::vector<QRectF> frames;
    std::optional<QRectF> main;
    QPointF mouse;
    QRectF primary{0, 0, 1280, 800};
    int moves = 0;

    std::vector<QRectF> visibleFrames() const override { return frames; }
    std::optional<QRectF> mainVisibleFrame() const override { return main; }
    QPointF mouseLocation() const override { return mouse; }
    void moveWindow(QWidget& window, QPointF origin) const override {
        ++const_cast<FakeDesktopScreens*>(this)->moves;
        window.move(ScreenCoordinates::qtTopLeft(origin, window.size(), primary).toPoint());
    }
    QRectF windowFrame(const QWidget& window) const override {
        return ScreenCoordinates::toYUp(QRectF(window.pos(), window.size()), primary);
    }

    // One 1280 × 800 screen with a 25-point panel at its top.
    static FakeDesktopScreens single() {
        FakeDesktopScreens screens;
        screens.frames = {{0, 0, 1280, 775}};
        screens.main = screens.frames.front();
        screens.mouse = {640, 400};
        return screens;
    }
};

}  // namespace halvoro::test
