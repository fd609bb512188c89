/*
 * Picks the recording indicator's translated label for each action kind. Only a translate label
 * depends on the target language.
 */
#include "Support/ActionIndicatorLabel.h"

#include <QCoreApplication>

#include "Support/SupportedLanguages.h"
#include "Support/Text.h"

namespace halvoro {

QString indicatorLabel(ActionKind action, QStringView translationTarget) {
    switch (action) {
        case ActionKind::dictate:
            return QCoreApplication::translate("Halvoro", "Dictation");
        case ActionKind::translate: {
            // The target is trimmed first, so a target made only of whitespace counts as empty.
            const QString code = Text::trim(translationTarget);
            if (code.isEmpty()) {
                return QCoreApplication::translate("Halvoro", "Translate");
            }
            const auto language = SupportedLanguages::language(code);
            // The catalogue's English name is used when the code is found, otherwise the trimmed
            // code itself.
            return QCoreApplication::translate("Halvoro", "Translate \u2192 ") +
                   (language ? language->englishName : code);
        }
        case ActionKind::ask:
            return QCoreApplication::translate("Halvoro", "Ask");
        case ActionKind::polish:
            return QCoreApplication::translate("Halvoro", "Polishing\u2026");
    }
    // Reached only for a value outside the enum's cases, which gives an empty label.
    return {};
}

}  // namespace halvoro
