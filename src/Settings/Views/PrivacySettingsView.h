#pragma once

#include <QPointer>
#include <QWidget>

#include "Settings/SettingsModel.h"
#include "Support/HalvoroControls/KitAlert.h"

namespace halvoro {

class HalvoroToggle;
class KitText;
class StyledButton;

// The Privacy & Data pane: transcript retention and clearing what was captured on this
// computer, after a confirmation.
class PrivacySettingsView final : public QWidget {
    Q_OBJECT

  public:
    explicit PrivacySettingsView(SettingsModel* model, QWidget* parent = nullptr);

    SettingsModel* model() const { return model_; }
    HalvoroToggle* retentionToggle() const { return retention_; }
    StyledButton* clearButton() const { return clear_; }
    KitText* status() const { return status_; }
    // The open confirmation, or null.
    KitAlert* confirmation() const { return confirmation_; }
    bool isConfirmingClear() const { return confirmation_ != nullptr; }

  private:
    void askToClear();
    void showStatus();

    QPointer<SettingsModel> model_;
    HalvoroToggle* retention_ = nullptr;
    StyledButton* clear_ = nullptr;
    KitText* status_ = nullptr;
    QPointer<KitAlert> confirmation_;
};

}  // namespace halvoro
