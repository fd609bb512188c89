#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace halvoro {

class KitText;
class StyledButton;
class SymbolGlyph;

// One permission line of the Voice & Language pane: state mark, title, then "Granted", a
// button that leads to the permission, or, where nothing on this desktop can grant it, a
// hint saying what it needs.
class PermissionRow final : public QWidget {
    Q_OBJECT

  public:
    // `action` null: the permission cannot be granted from here and `hint` says why.
    PermissionRow(const QString& title, std::function<void()> action, const QString& hint,
                  QWidget* parent = nullptr);
    void setGranted(bool granted);
    // Without anything to open, the hint stands in for the button.
    void setActionAvailable(bool available);
    bool isGranted() const { return granted_; }
    KitText* title() const { return title_; }
    KitText* grantedText() const { return grantedText_; }
    StyledButton* button() const { return button_; }
    KitText* hint() const { return hint_; }

  private:
    SymbolGlyph* mark_;
    KitText* title_;
    KitText* grantedText_;
    StyledButton* button_ = nullptr;
    KitText* hint_ = nullptr;
    bool granted_ = false;
    bool actionAvailable_ = true;
};

}  // namespace halvoro
