#pragma once

#include <atomic>
#include <memory>

#include "LLM/Cancellable.h"

namespace halvoro {

// A stream's handle that also notes its cancel in a flag, for a reader that delivers two
// events from one read: once the consumer has cancelled in the first one's callback, the
// second is not delivered.
class NotingCancellable : public Cancellable {
  public:
    NotingCancellable(std::unique_ptr<Cancellable> stream,
                      std::shared_ptr<std::atomic<bool>> cancelled)
        : stream_(std::move(stream)), cancelled_(std::move(cancelled)) {}
    ~NotingCancellable() override { cancel(); }

    void cancel() override {
        *cancelled_ = true;
        stream_->cancel();
    }

  private:
    std::unique_ptr<Cancellable> stream_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

}  // namespace halvoro
