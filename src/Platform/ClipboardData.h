#pragma once

#include <QByteArray>
#include <QString>
#include <utility>

namespace halvoro {

// One format's data as the clipboard's owner served it. Most data is bytes typed as the
// format is named; the rest keeps its own type and unit, so that it goes back out the same.
struct ClipboardData {
    QByteArray bytes;
    QString type;  // the data's type where it is not the format's own name
    // Bits per unit: 8, 16 or 32. Units of 16 are shorts, units of 32 longs, as Xlib hands
    // them out.
    int format = 8;

    // Plain bytes convert both ways, as they are what most users of the clipboard handle.
    ClipboardData() = default;
    // NOLINTNEXTLINE(google-explicit-constructor)
    ClipboardData(QByteArray data) : bytes(std::move(data)) {}
    // NOLINTNEXTLINE(google-explicit-constructor)
    ClipboardData(const char* data) : bytes(data) {}
    ClipboardData(QByteArray data, QString typeName, int unitBits)
        : bytes(std::move(data)), type(std::move(typeName)), format(unitBits) {}

    // NOLINTNEXTLINE(google-explicit-constructor)
    operator const QByteArray&() const { return bytes; }

    bool operator==(const ClipboardData&) const = default;
    // Plain bytes equal data that is those bytes, typed as its format is named.
    bool operator==(const QByteArray& other) const { return *this == ClipboardData(other); }
    bool operator==(const char* other) const { return *this == ClipboardData(other); }
};

}  // namespace halvoro
