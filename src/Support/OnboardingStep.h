#pragma once

#include <QHash>
#include <cstddef>
#include <functional>
#include <optional>
#include <variant>

#include "Support/ActionKind.h"

namespace halvoro {

// What a showcase step demonstrates: removing filler words, or turning a spoken
// enumeration into a list.
enum class Showcase { fillers, lists };

// The cases of a walkthrough step, in declaration order.
enum class OnboardingStepKind {
    welcome,
    permissions,
    hotkeyTest,  // payload: ActionKind
    micTest,
    practice,  // payload: ActionKind
    askAnything,
    rewrite,
    explain,
    showcase,  // payload: Showcase
    polishExplainer,
    summary,
};

// One step of the walkthrough: its case and, for three cases, a payload. Equal when case
// and payload are equal; the payload takes part in the hash.
class OnboardingStep {
  public:
    using Payload = std::variant<std::monostate, ActionKind, Showcase>;

    static OnboardingStep welcome() { return OnboardingStep(OnboardingStepKind::welcome); }
    static OnboardingStep permissions() { return OnboardingStep(OnboardingStepKind::permissions); }
    static OnboardingStep hotkeyTest(ActionKind action) {
        return OnboardingStep(OnboardingStepKind::hotkeyTest, action);
    }
    static OnboardingStep micTest() { return OnboardingStep(OnboardingStepKind::micTest); }
    static OnboardingStep practice(ActionKind action) {
        return OnboardingStep(OnboardingStepKind::practice, action);
    }
    static OnboardingStep askAnything() { return OnboardingStep(OnboardingStepKind::askAnything); }
    static OnboardingStep rewrite() { return OnboardingStep(OnboardingStepKind::rewrite); }
    static OnboardingStep explain() { return OnboardingStep(OnboardingStepKind::explain); }
    static OnboardingStep showcase(Showcase which) {
        return OnboardingStep(OnboardingStepKind::showcase, which);
    }
    static OnboardingStep polishExplainer() {
        return OnboardingStep(OnboardingStepKind::polishExplainer);
    }
    static OnboardingStep summary() { return OnboardingStep(OnboardingStepKind::summary); }

    OnboardingStepKind kind() const { return kind_; }
    const Payload& payload() const { return payload_; }

    // The action the step exercises, if any.
    std::optional<ActionKind> action() const;
    // Whether the step uses the microphone or the hotkeys while it is on screen.
    bool isLive() const;

    bool operator==(const OnboardingStep&) const = default;

  private:
    explicit OnboardingStep(OnboardingStepKind kind, Payload payload = {})
        : kind_(kind), payload_(payload) {}

    OnboardingStepKind kind_;
    Payload payload_;
};

size_t qHash(const OnboardingStep& step, size_t seed = 0);

}  // namespace halvoro

template <>
struct std::hash<halvoro::OnboardingStep> {
    size_t operator()(const halvoro::OnboardingStep& step) const noexcept {
        return halvoro::qHash(step);
    }
};
