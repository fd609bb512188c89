#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "Support/HalvoroTheme/UiKit.h"

namespace halvoro::test {

// The kit's fonts and style, as the app has them.
inline void installUiKit() {
    UiKit::install(*static_cast<QApplication*>(QCoreApplication::instance()));
}

// Saves the widget's picture over a grey desktop as <build>/screenshots/<name>.png, for a
// developer to look at.
inline QString saveScreenshot(QWidget& widget, const QString& name) {
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    folder.mkpath(QStringLiteral("."));
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    // Pending layout requests first, as the event loop would before painting.
    QCoreApplication::sendPostedEvents();
    const QPixmap picture = widget.grab();
    QImage backdrop(picture.size() * picture.devicePixelRatio(), QImage::Format_ARGB32);
    backdrop.fill(QColor(0x8A, 0x8F, 0x98));
    QPainter painter(&backdrop);
    painter.drawPixmap(0, 0, picture);
    painter.end();
    backdrop.save(path);
    return path;
}

}  // namespace halvoro::test
