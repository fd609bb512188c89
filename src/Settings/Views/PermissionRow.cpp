/*
 * Builds one row of mark, title, stretch, "Granted" text, an optional Open Settings button and a
 * hint, then shows only the parts that fit the current state. The constructor creates every widget
 * and ends with setGranted(false). Both setGranted and setActionAvailable recompute the mark and
 * the visibility of text, button and hint from granted_ and actionAvailable_, so either can be
 * called in any order after construction.
 */
#include "Settings/Views/PermissionRow.h"

#include <QHBoxLayout>

#include "Support/HalvoroControls/ButtonStyle.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/SymbolGlyph.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

PermissionRow::PermissionRow(const QString& title, std::function<void()> action,
                             const QString& hint, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(8);
    mark_ = new SymbolGlyph(QStringLiteral("exclamationmark.triangle.fill"), 14,
                            &HalvoroTheme::cautionText, this);
    title_ = new KitText(title, KitFonts::system(14, QFont::DemiBold), &HalvoroTheme::rowLabel,
                         KitText::Mode::oneLine, this);
    layout->addWidget(mark_);
    layout->addWidget(title_);
    layout->addStretch(1);
    layout->addSpacing(8);
    grantedText_ = new KitText(tr("Granted"), KitFonts::system(13), &HalvoroTheme::inkFaint,
                               KitText::Mode::oneLine, this);
    layout->addWidget(grantedText_);
    // With no action no button is made, so button_ stays null and actionAvailable_ is false for
    // good; setActionAvailable cannot turn it back on.
    if (action) {
        button_ = new StyledButton(tr("Open Settings"), ButtonStyles::ghost(false), this);
        button_->setAccessibleName(tr("Open Settings") + QStringLiteral(": ") + title);
        connect(button_, &QAbstractButton::clicked, this,
                [action = std::move(action)] { action(); });
        layout->addWidget(button_);
    } else {
        actionAvailable_ = false;
    }
    hint_ = new KitText(hint, KitFonts::system(13), &HalvoroTheme::inkFaint, KitText::Mode::oneLine,
                        this);
    layout->addWidget(hint_);
    // Starts in the not-granted state: caution mark, no "Granted" text, and either the button or
    // the hint.
    setGranted(false);
}

void PermissionRow::setGranted(bool granted) {
    granted_ = granted;
    if (granted) {
        mark_->setSymbol(QStringLiteral("checkmark.circle.fill"), &HalvoroTheme::positive);
    } else {
        mark_->setSymbol(QStringLiteral("exclamationmark.triangle.fill"),
                         &HalvoroTheme::cautionText);
    }
    grantedText_->setVisible(granted);
    if (button_) {
        // While not granted, exactly one of button and hint shows, and both hide once granted. For
        // example, with a button and actionAvailable_ false, the button hides and the hint shows.
        button_->setVisible(!granted && actionAvailable_);
    }
    hint_->setVisible(!granted && !actionAvailable_);
}

void PermissionRow::setActionAvailable(bool available) {
    // On a row built without an action this stays false whatever is asked. Re-applying the current
    // granted state refreshes the visibility.
    actionAvailable_ = available && button_ != nullptr;
    setGranted(granted_);
}

}  // namespace halvoro
