#pragma once

#include <QString>
#include <optional>

#include "Injector/InjectionStrategyKind.h"

namespace halvoro {

// Which strategy ended a chain with a verified (or undecidable) landing.
struct InjectionReport {
    std::optional<QString> bundleID;  // front application, read at the start of the call
    InjectionStrategyKind strategy;

    bool operator==(const InjectionReport&) const = default;
};

}  // namespace halvoro
