#pragma once

#include "Support/PreferenceEnums.h"

namespace halvoro {

// The look the answer panel uses for one answer.
enum class ResolvedAnswerAppearance { dark, light };

// dark and light preferences force their look; automatic follows the system.
ResolvedAnswerAppearance resolveAnswerAppearance(AppPreferences::AnswerPanelAppearance preference,
                                                 bool systemIsDark);

}  // namespace halvoro
