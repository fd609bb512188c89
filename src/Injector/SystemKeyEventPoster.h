#pragma once

#include <QString>
#include <optional>

#include "Injector/KeyEventPosting.h"

namespace halvoro {

// Key events through the X server's test extension; the text is typed as the user's
// layout produces it, with other characters on temporarily remapped spare keys.
class SystemKeyEventPoster final : public KeyEventPosting {
  public:
    std::unique_ptr<Source> openSource(std::span<const KeyEvent> events) override;
};

// Why the front application cannot be sent a clipboard paste shortcut (a terminal with no
// default key for it); none when it can.
std::optional<QString> pasteShortcutRefusal();

// Sends the paste shortcut to the front application: Ctrl+V, or Ctrl+Shift+V for a
// terminal emulator (where Ctrl+V means something else). False when nothing was sent.
bool postPasteShortcut();

}  // namespace halvoro
