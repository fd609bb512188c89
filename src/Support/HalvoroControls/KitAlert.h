#pragma once

#include <QMessageBox>
#include <QPointer>

#include "Support/HalvoroControls/ButtonStyle.h"
#include "Support/HalvoroControls/StyledButton.h"

namespace halvoro {

// A message box in the app's look whatever the desktop's scheme: the theme's light
// colours, the kit's fonts, the app's icon, plain texts (a web address in them kept on one
// line) and kit buttons. Still a
// QMessageBox, so Escape, the button roles, buttonClicked() and the alert role for
// assistive technologies come from Qt; the owner decides on modality and showing.
class KitAlert final : public QMessageBox {
    Q_OBJECT

  public:
    KitAlert(const QString& windowTitle, const QString& text, const QString& informativeText,
             QWidget* parent = nullptr);

    // A kit button in `style` with `role`. Return presses the focused button, and the
    // default one takes the focus when the alert shows.
    StyledButton* addKitButton(const QString& title, ButtonStyle style, ButtonRole role);
    // The default button wears the kit's default look, the primary style, whatever style it
    // was added in, so the answer Return gives is the one that stands out; a button that
    // stops being the default gets its own style back.
    void setDefaultKitButton(StyledButton* button);
    StyledButton* defaultKitButton() const { return default_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPointer<StyledButton> default_;
    ButtonStyle defaultsOwnStyle_;
};

}  // namespace halvoro
