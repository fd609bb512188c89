#pragma once

#include <QString>
#include <optional>

namespace halvoro {

// Read access to the front application's focused text field. Calls are synchronous, may
// come from any thread, and block at most for the implementation's timeout: another
// application that hangs yields none, never a hung caller.
class AXValueReading {
  public:
    virtual ~AXValueReading() = default;

    // The focused element's text value; an empty field reads as an empty string, an
    // element without a readable text value as none.
    virtual std::optional<QString> focusedValue() const = 0;
    // Identifier of the front application, none when there is none.
    virtual std::optional<QString> frontmostBundleID() const = 0;
    // The focused element's selected text; never an empty string.
    virtual std::optional<QString> selectedText() const = 0;
};

}  // namespace halvoro
