#pragma once

#include <functional>

#include "Support/PermissionState.h"

namespace halvoro {

// The permission state as the walkthrough reads it, without ever waiting on the main
// thread. Main thread.
class PermissionReading {
  public:
    virtual ~PermissionReading() = default;

    // The last state read, at once.
    virtual PermissionState current() const = 0;
    // False until a first read has finished.
    virtual bool hasReading() const = 0;
    // Reads again elsewhere; `done` runs once, on the main thread, with the state read.
    virtual void read(std::function<void(const PermissionState&)> done) = 0;
};

}  // namespace halvoro
