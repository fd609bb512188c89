#pragma once

#include <QString>
#include <initializer_list>

class QWidget;

namespace halvoro {

class CardSurface;
class Keycap;
class StyledButton;
class WalkthroughModel;

// Pieces the live practice steps share.
namespace PracticeStepParts {

// A horizontal row, centred vertically, `spacing` apart, ending in flexible space; a
// wrapping text in it takes the width that is left instead.
QWidget* row(int spacing, std::initializer_list<QWidget*> children);
// The card shown while the practised action has no key: `message` and a ghost button
// `setUp` that opens the main window's shortcuts.
CardSurface* shortcutMissingCard(const QString& message, const QString& setUp,
                                 const WalkthroughModel& walkthrough);
// A text-only button in violet, semibold 13.
StyledButton* linkButton(const QString& title);

}  // namespace PracticeStepParts

}  // namespace halvoro
