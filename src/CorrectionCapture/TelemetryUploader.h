#pragma once

#include <QVariant>
#include <functional>

#include "Support/Result.h"

namespace halvoro {

// Where captured corrections would go if they ever left the machine. They don't: the
// only implementation refuses every upload.
class TelemetryUploader {
  public:
    virtual ~TelemetryUploader() = default;
    virtual void upload(const QVariant& value, std::function<void(Result<void>)> done) = 0;
};

class DisabledTelemetryUploader final : public TelemetryUploader {
  public:
    void upload(const QVariant& value, std::function<void(Result<void>)> done) override;
};

}  // namespace halvoro
