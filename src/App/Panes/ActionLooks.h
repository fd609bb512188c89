#pragma once

#include <QString>

#include "Support/ActionKind.h"

// The symbol and the subtitle each action shows on the home dashboard and in the
// Shortcuts pane.
namespace halvoro::ActionLooks {

QString glyph(ActionKind action);
QString subtitle(ActionKind action);  // localized

}  // namespace halvoro::ActionLooks
