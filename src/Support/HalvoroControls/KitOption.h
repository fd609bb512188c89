#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace halvoro {

// One choice of a segmented control or a menu picker: the value it stands for (a null
// QVariant for "none", e.g. "All apps") and its label, shown as given.
struct KitOption {
    QVariant value;
    QString label;

    bool operator==(const KitOption&) const = default;
};

using KitOptions = QList<KitOption>;

}  // namespace halvoro
