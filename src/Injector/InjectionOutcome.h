#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "Support/ZemError.h"

namespace halvoro {

// The answer of every injection.
//  succeeded:    the text landed, there was nothing to do, or the call was cancelled
//                after a strategy had already acted;
//  undetectable: a strategy acted but the field cannot show whether the text landed;
//  failed:       nothing was inserted as far as we can tell, or the chain did not start.
class InjectionOutcome {
  public:
    struct Succeeded {
        bool operator==(const Succeeded&) const = default;
    };
    struct Undetectable {
        std::optional<QString> bundleID;
        bool operator==(const Undetectable&) const = default;
    };
    struct Failed {
        ZemError error;
        bool operator==(const Failed&) const = default;
    };

    static InjectionOutcome succeeded() { return InjectionOutcome(Succeeded{}); }
    static InjectionOutcome undetectable(std::optional<QString> bundleID) {
        return InjectionOutcome(Undetectable{std::move(bundleID)});
    }
    static InjectionOutcome failed(ZemError error) {
        return InjectionOutcome(Failed{std::move(error)});
    }

    bool isSucceeded() const { return std::holds_alternative<Succeeded>(value_); }
    bool isUndetectable() const { return std::holds_alternative<Undetectable>(value_); }
    bool isFailed() const { return std::holds_alternative<Failed>(value_); }

    // Payload accessors; only valid for the matching case.
    const std::optional<QString>& bundleID() const {
        return std::get<Undetectable>(value_).bundleID;
    }
    const ZemError& error() const { return std::get<Failed>(value_).error; }

    bool operator==(const InjectionOutcome&) const = default;

  private:
    using Value = std::variant<Succeeded, Undetectable, Failed>;
    explicit InjectionOutcome(Value value) : value_(std::move(value)) {}
    Value value_;
};

}  // namespace halvoro
