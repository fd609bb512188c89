#pragma once

#include "Auth/PKCECodes.h"

namespace halvoro {

// Makes a fresh PKCE pair for each browser sign-in attempt.
class PKCEGenerating {
  public:
    virtual ~PKCEGenerating() = default;
    virtual PKCECodes generate() = 0;
};

}  // namespace halvoro
