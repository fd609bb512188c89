/*
 * Builds a selection snapshot, capping only a text that is present and keeping the bundle
 * identifier as given.
 */
#include "Assist/SelectionSnapshot.h"

#include "Assist/CapToUTF16Units.h"

namespace halvoro {

SelectionSnapshot SelectionSnapshot::make(const std::optional<QString>& text,
                                          const std::optional<QString>& bundleID) {
    SelectionSnapshot snapshot{std::nullopt, bundleID};
    if (text) {
        snapshot.text = capToUTF16Units(maxTextUTF16, *text);
    }
    return snapshot;
}

}  // namespace halvoro
