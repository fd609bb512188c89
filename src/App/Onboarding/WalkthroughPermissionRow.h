#pragma once

#include <QWidget>
#include <functional>

#include "Support/HalvoroTheme/CardSurface.h"

namespace halvoro {

class KitText;
class StyledButton;
class SymbolGlyph;

// One permission on a card: a tick or an empty circle, the title and what it is for, and
// "Granted" or a way to grant it. Without a grant action, `missingNote` stands in for the
// button.
class WalkthroughPermissionRow final : public CardSurface {
    Q_OBJECT

  public:
    WalkthroughPermissionRow(const QString& title, const QString& text, std::function<void()> grant,
                             const QString& missingNote = {}, QWidget* parent = nullptr);

    void setGranted(bool granted);
    bool isGranted() const { return granted_; }
    StyledButton* grantButton() const { return grantButton_; }
    KitText* grantedLabel() const { return grantedLabel_; }
    KitText* missingNote() const { return missingNote_; }

  private:
    bool granted_ = false;
    SymbolGlyph* grantedGlyph_;
    SymbolGlyph* missingGlyph_;
    KitText* grantedLabel_;
    StyledButton* grantButton_ = nullptr;
    KitText* missingNote_ = nullptr;
};

}  // namespace halvoro
