/*
 * Turns the stored appearance preference into the look for one answer; only the automatic case
 * reads the system's darkness.
 */
#include "AnswerPanel/ResolvedAnswerAppearance.h"

namespace halvoro {

ResolvedAnswerAppearance resolveAnswerAppearance(AppPreferences::AnswerPanelAppearance preference,
                                                 bool systemIsDark) {
    switch (preference) {
        case AppPreferences::AnswerPanelAppearance::dark:
            return ResolvedAnswerAppearance::dark;
        case AppPreferences::AnswerPanelAppearance::light:
            return ResolvedAnswerAppearance::light;
        // Automatic leaves the switch, so the system's darkness decides below.
        case AppPreferences::AnswerPanelAppearance::automatic:
            break;
    }
    return systemIsDark ? ResolvedAnswerAppearance::dark : ResolvedAnswerAppearance::light;
}

}  // namespace halvoro
