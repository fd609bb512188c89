/*
 * Converts design points, treated as logical pixels, into Qt point sizes, and builds fonts from
 * the bundled family or the desktop's fixed-pitch font.
 */
#include "Support/HalvoroTheme/KitFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace halvoro::KitFonts {

// Example: at 96 logical dpi, 15 design points become 11.25 Qt points, which Qt draws as 15
// logical pixels. Without a primary screen, 96 dpi is assumed.
qreal qtPointSize(qreal points) {
    qreal dpi = 96.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        dpi = screen->logicalDotsPerInchY();
    }
    return points * 72.0 / dpi;
}

QFont system(qreal points, QFont::Weight weight) {
    QFont font(QString::fromLatin1(systemFamily));
    font.setPointSizeF(qtPointSize(points));
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont monospaced(qreal points, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(qtPointSize(points));
    font.setWeight(weight);
    return font;
}

// The font is taken by value, so the caller's font is left unchanged.
QFont tracked(QFont font, qreal tracking) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

}  // namespace halvoro::KitFonts
