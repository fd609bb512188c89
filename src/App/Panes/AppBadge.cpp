/*
 * Derives a badge colour and letter from an app label, with no state, so a label always maps to
 * the same colour.
 */
#include "App/Panes/AppBadge.h"

#include <array>
#include <cstdint>

namespace halvoro::AppBadge {

namespace {

constexpr std::array<QRgb, 6> kPalette{0x7C5CFF, 0x6FA8FF, 0x28C840, 0xF59E0B, 0xEC6A9C, 0x14B8A6};

}  // namespace

int paletteIndex(const QString& appLabel) {
    // Whole Unicode scalars are summed, not UTF-16 units. For example, "A" gives 65 % 6 = 5, the
    // last palette entry.
    std::uint64_t sum = 0;
    for (const char32_t scalar : appLabel.toUcs4()) {
        sum += scalar;
    }
    return static_cast<int>(sum % kPalette.size());
}

QColor color(const QString& appLabel) {
    return QColor::fromRgb(kPalette[static_cast<std::size_t>(paletteIndex(appLabel))]);
}

QString initial(const QString& appLabel) {
    const QList<uint> scalars = appLabel.toUcs4();
    if (scalars.isEmpty()) {
        return {};
    }
    // Takes the first scalar rather than the first UTF-16 unit, so a character outside the BMP
    // stays whole.
    const auto first = static_cast<char32_t>(scalars.front());
    return QString::fromUcs4(&first, 1).toUpper();
}

}  // namespace halvoro::AppBadge
