#pragma once

#include <optional>

#include "Assist/AssistDisposition.h"
#include "Assist/AssistMode.h"

namespace halvoro {

// Where an assistant run's text goes: into the front application, or the answer panel.
enum class AssistRoute { injectReplacement, showAnswer };

// Translate and polish replace, ask answers; a selection command replaces only when the
// backend declared `replace`.
AssistRoute assistRoute(AssistMode mode, std::optional<AssistDisposition> disposition);

}  // namespace halvoro
