#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "App/Onboarding/OnboardingModel.h"
#include "Support/ActionBinding.h"
#include "Support/OnboardingFlow.h"

Q_DECLARE_METATYPE(halvoro::OnboardingFlow)

namespace halvoro {

class PracticeHost;

// The state of one open walkthrough window: where the user is in the flow, which keys are
// bound, and the ways out. Main thread.
class WalkthroughModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(halvoro::OnboardingFlow flow READ flow NOTIFY flowChanged)

  public:
    struct Callbacks {
        std::function<void()> openShortcuts = [] {};
        std::function<void()> openWritingStyle = [] {};
        std::function<void()> onClose = [] {};
    };

    // `host` may be null and must outlive the model.
    WalkthroughModel(OnboardingMode mode, std::unique_ptr<OnboardingModel> permissions,
                     PracticeHost* host, std::vector<ActionBinding> bindings, Callbacks callbacks,
                     QObject* parent = nullptr);
    ~WalkthroughModel() override;

    const OnboardingFlow& flow() const { return flow_; }
    OnboardingMode mode() const { return mode_; }
    OnboardingModel& permissions() const { return *permissions_; }
    PracticeHost* host() const { return host_; }
    const std::vector<ActionBinding>& bindings() const { return bindings_; }
    void setBindings(std::vector<ActionBinding> bindings);

    // Skip shows in the full walkthrough on every step but the last.
    bool showsSkip() const;
    bool showsBack() const { return flow_.canGoBack(); }
    QString primaryLabel() const;

    // The primary button: ends the walkthrough on the last step, else moves on.
    void primary();
    void back();
    void skip() { callbacks_.onClose(); }
    void openShortcuts() const { callbacks_.openShortcuts(); }
    void openWritingStyle() const { callbacks_.openWritingStyle(); }

  signals:
    void flowChanged();
    void bindingsChanged();

  private:
    OnboardingFlow flow_;
    const OnboardingMode mode_;
    std::unique_ptr<OnboardingModel> permissions_;
    PracticeHost* const host_;
    std::vector<ActionBinding> bindings_;
    Callbacks callbacks_;
};

}  // namespace halvoro
