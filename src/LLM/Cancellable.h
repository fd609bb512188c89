#pragma once

namespace halvoro {

// The handle of a running event stream. cancel() (or destroying the handle) stops the
// work; once cancel() has returned on the thread that delivers the events, no further
// event is delivered. Cancelling twice is harmless.
class Cancellable {
  public:
    virtual ~Cancellable() = default;
    virtual void cancel() = 0;
};

}  // namespace halvoro
