#include "App/MainWindow/WindowPlacement.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace halvoro {

namespace {

// A common title bar and border, until the window manager has told us its own.
constexpr QMargins kEstimatedFrame(1, 22, 1, 5);

QMargins knownFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle && window.isVisible() ? handle->frameMargins() : QMargins();
}

}  // namespace

WindowPlacement WindowPlacement::fit(QSize wanted, QSize minimum, const QRect& available,
                                     const QMargins& frame) {
    const QSize room(std::max(1, available.width() - frame.left() - frame.right()),
                     std::max(1, available.height() - frame.top() - frame.bottom()));
    WindowPlacement placement;
    placement.minimum = minimum.boundedTo(room);
    const QSize size = wanted.boundedTo(room).expandedTo(placement.minimum);
    const QSize outer(size.width() + frame.left() + frame.right(),
                      size.height() + frame.top() + frame.bottom());
    QRect outerRect(QPoint(), outer);
    outerRect.moveCenter(available.center());
    placement.client = QRect(outerRect.topLeft() + QPoint(frame.left(), frame.top()), size);
    return placement;
}

QMargins WindowPlacement::frameOf(const QWidget& window) {
    QMargins frame = knownFrame(window);
    if (frame.isNull()) {
        for (const QWidget* other : QApplication::topLevelWidgets()) {
            if (other != &window && other->windowType() == Qt::Window &&
                !(frame = knownFrame(*other)).isNull()) {
                break;
            }
        }
    }
    // Qt reads the frame from the window tree, which can leave out a bottom handle: never
    // less than the estimate.
    return QMargins(std::max(frame.left(), kEstimatedFrame.left()),
                    std::max(frame.top(), kEstimatedFrame.top()),
                    std::max(frame.right(), kEstimatedFrame.right()),
                    std::max(frame.bottom(), kEstimatedFrame.bottom()));
}

}  // namespace halvoro
