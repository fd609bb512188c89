#pragma once

#include <QColor>
#include <QString>

// The square badge in front of a history row: a colour and a letter taken from the app's
// label, so one app keeps its colour everywhere.
namespace halvoro::AppBadge {

// The sum of the label's Unicode scalar values modulo the six palette entries.
int paletteIndex(const QString& appLabel);
QColor color(const QString& appLabel);
// The label's first character, upper-cased; empty for an empty label.
QString initial(const QString& appLabel);

}  // namespace halvoro::AppBadge

namespace halvoro {

// The badge colour of an app label.
inline QColor appBadgeColor(const QString& appLabel) {
    return AppBadge::color(appLabel);
}

}  // namespace halvoro
