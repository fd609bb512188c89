/*
 * Finds SVG symbols, renders them as tinted pixmaps and draws them centred. pixmap() first looks
 * in the pixmap cache under a key built from the name, size, ratio and tint. On a miss it resolves
 * the path, which is either a bare name in the symbol folder or an existing ":" resource path. It
 * then renders the SVG fitted with its aspect kept, repaints it in the tint while keeping its
 * alpha, and caches the result. paint() calls pixmap() with the painter's device ratio and centres
 * what it gets.
 */
#include "Support/HalvoroTheme/SystemSymbols.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <cmath>

namespace halvoro::SystemSymbols {

namespace {

constexpr char kFolder[] = ":/halvoro/symbols/";

// The SVG to draw: a symbol of the table, or a template image named by its resource path.
std::optional<QString> imagePath(QStringView name) {
    // A name starting with ':' is taken as a complete resource path and is accepted only if that
    // file exists.
    if (name.startsWith(u':')) {
        QString path = name.toString();
        return QFileInfo::exists(path) ? std::optional<QString>(std::move(path)) : std::nullopt;
    }
    return resourcePath(name);
}

}  // namespace

std::optional<QString> resourcePath(QStringView name) {
    // Empty names and names with a slash are refused, so a name can only pick a file directly
    // inside the symbol folder.
    if (name.isEmpty() || name.contains(u'/')) {
        return std::nullopt;
    }
    QString path = QString::fromLatin1(kFolder) + name.toString() + QStringLiteral(".svg");
    if (!QFileInfo::exists(path)) {
        return std::nullopt;
    }
    return path;
}

bool contains(QStringView name) {
    return resourcePath(name).has_value();
}

QStringList names() {
    QStringList result;
    const QStringList files = QDir(QString::fromLatin1(kFolder))
                                  .entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // chopped(4) strips the ".svg" suffix, leaving the symbol name.
        result << file.chopped(4);
    }
    return result;
}

QPixmap pixmap(QStringView name, QSizeF size, const QColor& tint, qreal devicePixelRatio) {
    if (size.isEmpty() || devicePixelRatio <= 0) {
        return {};
    }
    // Looked up by what was asked for, so a repaint finds the image without parsing the SVG.
    const QString key = QStringLiteral("halvoro.symbol:%1:%2x%3@%4:%5")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(devicePixelRatio)
                            .arg(tint.rgba(), 8, 16, QLatin1Char('0'));
    QPixmap cached;
    // The key writes the tint as eight hex digits including alpha, so two tints that differ only
    // in opacity are cached separately.
    if (QPixmapCache::find(key, &cached)) {
        return cached;
    }
    const std::optional<QString> path = imagePath(name);
    if (!path) {
        return {};
    }
    QSvgRenderer renderer(*path);
    QSizeF fitted = renderer.defaultSize().toSizeF();
    // An SVG that reports no default size is fitted as if it were exactly the requested size.
    if (fitted.isEmpty()) {
        fitted = size;
    }
    // For example, a 24×16 SVG asked for at 20×20 fits as 20×13.33; at ratio 2 that becomes
    // ceil(40)×ceil(26.67) = 40×27 pixels. The max(1, …) keeps a very thin result at least one
    // pixel wide.
    fitted.scale(size, Qt::KeepAspectRatio);
    const QSize pixels(
        std::max(1, static_cast<int>(std::ceil(fitted.width() * devicePixelRatio))),
        std::max(1, static_cast<int>(std::ceil(fitted.height() * devicePixelRatio))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), pixels.toSizeF()));
        // The picture is used as a mask only: its alpha, our colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
    }
    QPixmap result = QPixmap::fromImage(std::move(image));
    // With the ratio set, deviceIndependentSize() reports the fitted size in points, which paint()
    // relies on to centre the image.
    result.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, result);
    return result;
}

void paint(QPainter& painter, const QRectF& rect, QStringView name, qreal glyphSize,
           const QColor& tint) {
    // A painter with no device is treated as ratio 1.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap image = pixmap(name, QSizeF(glyphSize, glyphSize), tint, ratio);
    if (image.isNull()) {
        return;
    }
    // The real drawn size is used for centring because a non-square symbol comes back smaller than
    // glyphSize on one side.
    const QSizeF shown = image.deviceIndependentSize();
    painter.drawPixmap(QRectF(QPointF(rect.center().x() - shown.width() / 2,
                                      rect.center().y() - shown.height() / 2),
                              shown),
                       image, QRectF(image.rect()));
}

}  // namespace halvoro::SystemSymbols
