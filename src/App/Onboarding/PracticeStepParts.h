#pragma once

#include <QString>
#include <initializer_list>
#include <optional>

#include "Support/ActionKind.h"
#include "Support/ModifierHotkey.h"

class QVBoxLayout;
class QWidget;

namespace halvoro {

class CardSurface;
class Keycap;
class KitText;
class PracticeModel;
class PracticePreviewPanel;
class StyledButton;
class WalkthroughModel;

// Pieces the live practice steps share.
namespace PracticeStepParts {

// A horizontal row, centred vertically, `spacing` apart, ending in flexible space; a
// wrapping text in it takes the width that is left instead.
QWidget* row(int spacing, std::initializer_list<QWidget*> children);
// A step's title row: `title`, as wide as its lines whether it fits on one or wraps, then
// `keycap` 8 apart, both centred on the row's height. After a wrapped title the key sits
// beside its longest line, not at the column's edge.
QWidget* titleRow(KitText* title, Keycap* keycap);
// The card shown while the practised action has no key: `message` and a ghost button
// `setUp` that opens the main window's shortcuts.
CardSurface* shortcutMissingCard(const QString& message, const QString& setUp,
                                 const WalkthroughModel& walkthrough);
// A text-only button in violet, semibold 13.
StyledButton* linkButton(const QString& title);
// What the user is to say: italic medium 15, wrapping, selectable by mouse.
KitText* promptText(const QString& text = {});
// A card with `symbol` in violet beside `label`, and `text` under them.
CardSurface* promptCard(const QString& symbol, QWidget* label, KitText* text);
// Shows the short title of the first enabled key of `action` in `keycap`, hidden when there
// is none, and returns that key.
std::optional<ModifierHotkey> showKey(Keycap& keycap, ActionKind action,
                                      const WalkthroughModel& walkthrough);
// Lays `step` out as a live step: `column` on the left, the preview of `model` on the right.
// The preview is made last, so it comes last in the focus chain.
PracticePreviewPanel* layOut(QWidget* step, QVBoxLayout* column, const PracticeModel& model,
                             bool beforeAfter = false);

}  // namespace PracticeStepParts

}  // namespace halvoro
