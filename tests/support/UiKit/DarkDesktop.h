#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

namespace halvoro::test {

// What a dark desktop theme hands the application: our windows must keep their own look.
inline QPalette darkDesktopPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2d));
    palette.setColor(QPalette::WindowText, QColor(0xec, 0xec, 0xee));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x20));
    palette.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Text, QColor(0xec, 0xec, 0xee));
    palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3c));
    palette.setColor(QPalette::ButtonText, QColor(0xec, 0xec, 0xee));
    palette.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(0x99, 0x99, 0x99));
    palette.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3c));
    palette.setColor(QPalette::ToolTipText, QColor(0xec, 0xec, 0xee));
    return palette;
}

// What a desktop without a theme of its own hands the application: the stock palette,
// which selects in blue.
inline QPalette stockDesktopPalette() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// Pixels of `image` in `color` at least `inset` in from its edges (inside a focus ring).
inline int pixelsInside(const QImage& image, const QColor& color, int inset = 4) {
    int count = 0;
    for (int y = inset; y < image.height() - inset; ++y) {
        for (int x = inset; x < image.width() - inset; ++x) {
            count += image.pixelColor(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

// Puts the application's palette back when a test that darkened it ends.
class RestoredPalette {
  public:
    RestoredPalette() = default;
    RestoredPalette(const RestoredPalette&) = delete;
    RestoredPalette& operator=(const RestoredPalette&) = delete;
    ~RestoredPalette() { QApplication::setPalette(palette_); }

  private:
    QPalette palette_ = QApplication::palette();
};

}  // namespace halvoro::test
