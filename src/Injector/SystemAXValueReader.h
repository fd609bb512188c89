#pragma once

#include "Injector/AXValueReading.h"
#include "Injector/AXValueWriting.h"

namespace halvoro {

// The focused text field of the front application over the accessibility bus. The field is
// found where the bus's focus events point (checked at every call to still hold the focus),
// else by a search of the front window. Calls block for at most a few seconds, even when
// the other application or the bus hangs; any thread.
class SystemAXValueReader final : public AXValueReading, public AXValueWriting {
  public:
    std::optional<QString> focusedValue() const override;
    std::optional<QString> frontmostBundleID() const override;
    std::optional<QString> selectedText() const override;
    // The application's character count and caret, without reading a long text.
    std::optional<TextLength> focusedLength() const override;
    // Part of the text in the application's own unit, without reading the rest.
    std::optional<TextSpan> focusedText(std::int64_t start, std::int64_t end) const override;

    // Replaces the selection (or inserts at the caret); when the element refuses, appends
    // the text to its whole value instead — but never rewrites a value it could not read.
    std::optional<ZemError> setSelectedText(const QString& text) const override;
};

}  // namespace halvoro
