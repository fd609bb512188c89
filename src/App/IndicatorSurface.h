#pragma once

#include <QString>

namespace halvoro {

// What the coordinator itself shows in the recording indicator. Main thread.
class IndicatorSurface {
  public:
    virtual ~IndicatorSurface() = default;
    virtual void showError(const QString& message) = 0;
    virtual void hide() = 0;
};

}  // namespace halvoro
