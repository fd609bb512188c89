/*
 * Builds the fixed-size top-level walkthrough window around one content widget and fills its
 * background with the theme's canvas colour. It emits activated each time the window is activated.
 * It emits closing on every close, whether the close button or an unmodified Escape started it.
 * What either signal means is left to whoever listens.
 */
#include "App/Onboarding/WalkthroughWindow.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

WalkthroughWindow::WalkthroughWindow(QWidget* content)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      content_(content) {
    setWindowTitle(tr("Welcome to Halvoro"));
    setFixedSize(kSize);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, HalvoroTheme::canvas());
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

void WalkthroughWindow::centreOnPointerScreen() {
    // Falls back to the primary screen when the pointer is on no screen, and returns without
    // moving the window if there is no screen at all.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return;
    }
    // Example: an available area of 1920 by 1040 at the origin puts the 720 by 560 frame's
    // top-left corner at (600, 240).
    QRect frame({}, kSize);
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

bool WalkthroughWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        emit activated();
    }
    return QWidget::event(event);
}

void WalkthroughWindow::keyPressEvent(QKeyEvent* event) {
    // Escape that no control took closes the window as its close button does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WalkthroughWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closing();
}

}  // namespace halvoro
