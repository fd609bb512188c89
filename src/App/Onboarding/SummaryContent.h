#pragma once

#include <QString>
#include <vector>

#include "App/Onboarding/StepContent.h"

class QVBoxLayout;

namespace halvoro {

class CardSurface;
class WalkthroughModel;

// The walkthrough's last page: one line per enabled shortcut, the action's name beside
// its key. Follows the bindings as the window reloads them.
class SummaryContent final : public StepContent {
    Q_OBJECT

  public:
    // One line of the shortcut card as shown.
    struct Entry {
        QString title;
        QString key;
        bool hasDivider = false;

        bool operator==(const Entry&) const = default;
    };

    explicit SummaryContent(WalkthroughModel& walkthrough, QWidget* parent = nullptr);

    std::vector<Entry> entries() const;
    CardSurface* shortcutCard() const { return card_; }

  private:
    void showBindings();

    WalkthroughModel& walkthrough_;
    CardSurface* card_;
};

}  // namespace halvoro
