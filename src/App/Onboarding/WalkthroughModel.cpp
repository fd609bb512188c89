/*
 * Holds one walkthrough's place in the flow, its mode, its permission model, its bindings and its
 * exit callbacks. Button presses reach it as primary, back or skip. Primary and back move the flow
 * and emit flowChanged, while leaving the walkthrough calls onClose. The primary label, Skip and
 * Back are all read from the current step, so a view must ask for them again after each
 * flowChanged.
 */
#include "App/Onboarding/WalkthroughModel.h"

#include <QCoreApplication>

namespace halvoro {

WalkthroughModel::WalkthroughModel(OnboardingMode mode,
                                   std::unique_ptr<OnboardingModel> permissions, PracticeHost* host,
                                   std::vector<ActionBinding> bindings, Callbacks callbacks,
                                   QObject* parent)
    : QObject(parent),
      flow_(mode),
      mode_(mode),
      permissions_(std::move(permissions)),
      host_(host),
      bindings_(std::move(bindings)),
      callbacks_(std::move(callbacks)) {}

WalkthroughModel::~WalkthroughModel() = default;

void WalkthroughModel::setBindings(std::vector<ActionBinding> bindings) {
    bindings_ = std::move(bindings);
    emit bindingsChanged();
}

bool WalkthroughModel::showsSkip() const {
    // Skip never shows in any other mode; on the last step it is hidden because the primary button
    // already closes there.
    return mode_ == OnboardingMode::fullWalkthrough && !flow_.isLast();
}

QString WalkthroughModel::primaryLabel() const {
    switch (flow_.current().kind()) {
        case OnboardingStepKind::welcome:
            return QCoreApplication::translate("WalkthroughView", "Get started");
        case OnboardingStepKind::summary:
            return QCoreApplication::translate("WalkthroughView", "Let\u2019s go");
        default:
            return QCoreApplication::translate("WalkthroughView", "Continue");
    }
}

void WalkthroughModel::primary() {
    // On the last step the flow stays where it is and no flowChanged is emitted; closing is left
    // to the callback.
    if (flow_.isLast()) {
        callbacks_.onClose();
        return;
    }
    flow_.advance();
    emit flowChanged();
}

void WalkthroughModel::back() {
    // At the first step Back does nothing and emits no signal.
    if (!flow_.canGoBack()) {
        return;
    }
    flow_.goBack();
    emit flowChanged();
}

}  // namespace halvoro
