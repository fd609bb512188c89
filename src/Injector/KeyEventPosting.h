#pragma once

#include <memory>
#include <span>

#include "Injector/KeyEvent.h"

namespace halvoro {

// Delivers synthesized key events to the front application.
class KeyEventPosting {
  public:
    enum class Burst {
        posted,
        // The user held a modifier past the wait; nothing of this burst was posted.
        modifierHeld,
        // A character of the burst has no key to carry it; nothing was posted.
        untypable,
    };

    // One text's worth of posting. While a source is open no other text is typed; closing
    // it (destruction) puts back whatever the source changed to type the text.
    class Source {
      public:
        virtual ~Source() = default;
        // Posts the events back to back. Waits first, a bounded time, while the user holds
        // a modifier, which is never released or pressed for them.
        virtual Burst post(std::span<const KeyEvent> burst) = 0;
    };

    virtual ~KeyEventPosting() = default;
    // A source for posting `events` (and nothing else), which it may get ready for at
    // once; none when there is no keyboard to post to.
    virtual std::unique_ptr<Source> openSource(std::span<const KeyEvent> events) = 0;
};

}  // namespace halvoro
