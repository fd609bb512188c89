#include "LLM/CleanupOutcome.h"

#include "Support/Text.h"

namespace halvoro {

CleanupOutcome CleanupOutcome::from(const QString& fullText) {
    const QString trimmed = Text::trim(fullText);
    if (trimmed.isEmpty() || trimmed == emptySentinel) {
        return {Empty{}};
    }
    return {Inject{fullText}};
}

}  // namespace halvoro
