#pragma once

#include <QRectF>

#include "Support/HalvoroTheme/ThemePalette.h"

class QPainter;

namespace halvoro {

// A miniature of the main window (sidebar and one content card) in one theme's own
// palette, whatever theme is in use. Holds a copy of the palette.
class ThemeMiniPreview {
  public:
    explicit ThemeMiniPreview(ThemePalette palette) : palette_(std::move(palette)) {}
    const ThemePalette& palette() const { return palette_; }

    static constexpr qreal sidebarWidth = 74;

    // Paints the miniature filling `rect`.
    void paint(QPainter& painter, const QRectF& rect) const;

  private:
    void paintSidebar(QPainter& painter, const QRectF& rect) const;
    void paintMain(QPainter& painter, const QRectF& rect) const;

    ThemePalette palette_;
};

}  // namespace halvoro
