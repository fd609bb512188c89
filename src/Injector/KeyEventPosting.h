#pragma once

#include <memory>

#include "Injector/KeyEvent.h"

namespace halvoro {

// Delivers synthesized key events to the front application.
class KeyEventPosting {
  public:
    // One text's worth of posting. While a source is open no other text is typed; closing
    // it (destruction) puts back whatever the source changed to type the text.
    class Source {
      public:
        virtual ~Source() = default;
        virtual void post(const KeyEvent& event) = 0;
    };

    virtual ~KeyEventPosting() = default;
    // None when there is no keyboard to post to. Modifiers the user still holds are
    // released when the source opens so that they do not combine with the text.
    virtual std::unique_ptr<Source> openSource() = 0;
};

}  // namespace halvoro
