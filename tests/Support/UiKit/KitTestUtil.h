#pragma once

#include <QImage>
#include <QWidget>

#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"

namespace halvoro::test {

// Sets the theme preference for the scope and restores "nothing stored" after.
class ThemeScope {
  public:
    explicit ThemeScope(const QString& theme) { set(theme); }
    ~ThemeScope() { UserDefaults::standard().remove(AppPreferences::appThemeKey); }
    ThemeScope(const ThemeScope&) = delete;
    ThemeScope& operator=(const ThemeScope&) = delete;

    static void set(const QString& theme) {
        UserDefaults::standard().setString(AppPreferences::appThemeKey, theme);
    }
};

// The widget as painted now, at device pixel ratio 1.
inline QImage render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace halvoro::test
