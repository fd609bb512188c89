/*
 * Assembles the default injection chain: typing keystrokes, then the clipboard paste, then setting
 * the field's value through accessibility, each built on the system's own services.
 */
#include "Injector/AccessibilitySetValueStrategy.h"
#include "Injector/ChainOrchestrator.h"
#include "Injector/ClipboardPasteStrategy.h"
#include "Injector/KeystrokeInjector.h"
#include "Injector/SystemAXValueReader.h"
#include "Injector/SystemAccessibilityAuthorizer.h"
#include "Injector/SystemKeyEventPoster.h"
#include "Injector/SystemPasteboard.h"

namespace halvoro {

std::vector<std::shared_ptr<InjectionStrategy>> ChainOrchestrator::defaultStrategies() {
    // The paste gets the full fetch deadline, the shortcut poster and the check for a paste key.
    // Each accessibility-based strategy is given its own value reader.
    return {
        std::make_shared<KeystrokeInjector>(
            std::make_shared<SystemAXValueReader>(),
            std::make_shared<SystemAccessibilityAuthorizer>(), KeystrokeInjector::kSettleDelayNs,
            KeystrokeInjector::kInterEventDelayNs, std::make_shared<SystemKeyEventPoster>()),
        std::make_shared<ClipboardPasteStrategy>(std::make_shared<SystemPasteboard>(),
                                                 ClipboardPasteStrategy::kFetchDeadlineNs,
                                                 postPasteShortcut, pasteShortcutRefusal),
        std::make_shared<AccessibilitySetValueStrategy>(std::make_shared<SystemAXValueReader>()),
    };
}

}  // namespace halvoro
