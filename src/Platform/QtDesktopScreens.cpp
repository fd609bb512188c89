/*
 * Answers DesktopScreens queries from Qt's screens, cursor and widget frames, turning every Qt
 * rectangle or point into y-up coordinates through ScreenCoordinates, measured against the primary
 * screen's geometry. No state is kept; each call reads that geometry afresh.
 */
#include "Platform/QtDesktopScreens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "Platform/ScreenCoordinates.h"
#include "Platform/X11ActiveWindowGeometry.h"

namespace halvoro {

namespace {

// An empty rectangle when Qt reports no primary screen.
QRectF primaryGeometry() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? QRectF(primary->geometry()) : QRectF();
}

}  // namespace

std::vector<QRectF> QtDesktopScreens::visibleFrames() const {
    const QRectF primary = primaryGeometry();
    std::vector<QRectF> frames;
    for (const QScreen* screen : QGuiApplication::screens()) {
        frames.push_back(ScreenCoordinates::toYUp(screen->availableGeometry(), primary));
    }
    return frames;
}

std::optional<QRectF> QtDesktopScreens::mainVisibleFrame() const {
    const QScreen* main = nullptr;
    // The screen under the active window's centre wins, then the primary screen, then the first
    // listed; with no screens at all there is no frame.
    if (const auto active = activeWindowGeometry()) {
        main = QGuiApplication::screenAt(active->center());
    }
    if (!main) {
        main = QGuiApplication::primaryScreen();
    }
    if (!main) {
        const auto screens = QGuiApplication::screens();
        if (screens.isEmpty()) {
            return std::nullopt;
        }
        main = screens.first();
    }
    return ScreenCoordinates::toYUp(main->availableGeometry(), primaryGeometry());
}

QPointF QtDesktopScreens::mouseLocation() const {
    return ScreenCoordinates::pointerToYUp(QCursor::pos(), primaryGeometry());
}

void QtDesktopScreens::moveWindow(QWidget& window, QPointF origin) const {
    // `origin` is y-up, so the frame's size is needed to find Qt's top-left corner.
    const QPointF topLeft =
        ScreenCoordinates::qtTopLeft(origin, window.frameGeometry().size(), primaryGeometry());
    window.move(topLeft.toPoint());
}

QRectF QtDesktopScreens::windowFrame(const QWidget& window) const {
    return ScreenCoordinates::toYUp(window.frameGeometry(), primaryGeometry());
}

}  // namespace halvoro
