#pragma once

#include <QString>

#include "Indicator/IndicatorState.h"

namespace halvoro {

// The recording indicator as the dictation session drives it. Main thread.
class SessionIndicator {
  public:
    virtual ~SessionIndicator() = default;
    virtual void set(const IndicatorState& state) = 0;
    virtual void setLevel(float level) = 0;
    virtual void setTranscript(const QString& text) = 0;
    virtual void setModeLabel(const QString& label) = 0;
};

}  // namespace halvoro
