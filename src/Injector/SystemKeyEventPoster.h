#pragma once

#include "Injector/KeyEventPosting.h"

namespace halvoro {

// Key events through the X server's test extension; the text is typed as the user's
// layout produces it, with other characters on a temporarily remapped spare key.
class SystemKeyEventPoster final : public KeyEventPosting {
  public:
    std::unique_ptr<Source> openSource() override;
};

// Sends the paste shortcut to the front application: Ctrl+V, or Ctrl+Shift+V when it is a
// terminal emulator (where Ctrl+V means something else).
void postPasteShortcut();

}  // namespace halvoro
