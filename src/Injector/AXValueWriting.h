#pragma once

#include <QString>
#include <optional>

#include "Support/ZemError.h"

namespace halvoro {

// Inserts a text through the focused element's accessibility interface.
class AXValueWriting {
  public:
    virtual ~AXValueWriting() = default;
    // None on success; otherwise an `accessibilitySetValueRefused` error.
    virtual std::optional<ZemError> setSelectedText(const QString& text) const = 0;
};

}  // namespace halvoro
