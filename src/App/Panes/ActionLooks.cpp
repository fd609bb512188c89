/*
 * Maps each ActionKind to its symbol name and its localized subtitle. Both functions are stateless
 * switches, and each subtitle is translated under the "ActionLooks" context.
 */
#include "App/Panes/ActionLooks.h"

#include <QCoreApplication>

namespace halvoro::ActionLooks {

QString glyph(ActionKind action) {
    switch (action) {
        case ActionKind::dictate:
            return QStringLiteral("mic.fill");
        case ActionKind::translate:
            return QStringLiteral("globe");
        case ActionKind::ask:
            return QStringLiteral("sparkles");
        case ActionKind::polish:
            return QStringLiteral("wand.and.stars");
    }
    // Only a value outside the four enumerators gets here, and it gets an empty symbol name.
    return {};
}

QString subtitle(ActionKind action) {
    switch (action) {
        case ActionKind::dictate:
            return QCoreApplication::translate("ActionLooks", "Clean dictation at your cursor");
        case ActionKind::translate:
            return QCoreApplication::translate("ActionLooks", "Dictate and translate in one step");
        case ActionKind::ask:
            return QCoreApplication::translate("ActionLooks", "Ask, or edit your selection");
        case ActionKind::polish:
            return QCoreApplication::translate("ActionLooks", "Polished phrasing");
    }
    // Likewise, an unlisted action gets an empty subtitle.
    return {};
}

}  // namespace halvoro::ActionLooks
