/*
 * Builds one permission row on a card. A granted glyph and a missing glyph are stacked in one
 * column, followed by the title and its explanation. The row ends with a Granted label and either
 * a Grant button wired to the grant callback or a wrapping note when no callback is given.
 * setGranted chooses which widget of each pair is visible, and the row starts out as not granted.
 */
#include "App/Onboarding/WalkthroughPermissionRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "App/Onboarding/StepText.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroControls/SymbolGlyph.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

WalkthroughPermissionRow::WalkthroughPermissionRow(const QString& title, const QString& text,
                                                   std::function<void()> grant,
                                                   const QString& missingNote, QWidget* parent)
    : CardSurface(13, parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    grantedGlyph_ =
        new SymbolGlyph(QStringLiteral("checkmark.circle.fill"), 18.5, HalvoroTheme::positive);
    missingGlyph_ = new SymbolGlyph(QStringLiteral("circle"), 18.5, HalvoroTheme::placeholder);
    auto* glyphs = new QVBoxLayout;
    glyphs->setContentsMargins(0, 1, 0, 0);
    // Both glyphs share one column; setGranted hides one of them, so only one takes space at a
    // time.
    glyphs->addWidget(grantedGlyph_);
    glyphs->addWidget(missingGlyph_);
    glyphs->addStretch(1);
    row->addLayout(glyphs);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(StepText::make(title, 14.5, QFont::DemiBold, HalvoroTheme::ink));
    texts->addWidget(StepText::make(text, 13, QFont::Normal, HalvoroTheme::inkFaint, true));
    row->addLayout(texts, 1);
    row->addSpacing(8);

    grantedLabel_ = StepText::make(tr("Granted"), 13, QFont::DemiBold, HalvoroTheme::positive);
    row->addWidget(grantedLabel_, 0, Qt::AlignTop);
    // An empty std::function takes the note branch. Only one of grantButton_ and missingNote_ is
    // ever created; the other stays null.
    if (grant) {
        grantButton_ = new StyledButton(tr("Grant"), ButtonStyles::ghost(false));
        // The row is the connection's context object, so the callback stops being called once the
        // row is destroyed.
        connect(grantButton_, &StyledButton::clicked, this, std::move(grant));
        row->addWidget(grantButton_, 0, Qt::AlignTop);
    } else {
        // Wraps rather than widen the row: some languages say it at twice the length.
        missingNote_ = StepText::make(missingNote, 13, QFont::Normal, HalvoroTheme::inkFaint, true);
        missingNote_->setMaximumWidth(150);
        row->addWidget(missingNote_, 0, Qt::AlignTop);
    }
    contentLayout()->addLayout(row);
    // Applies the not-granted state at once, hiding the tick glyph and the Granted label.
    setGranted(false);
}

void WalkthroughPermissionRow::setGranted(bool granted) {
    granted_ = granted;
    grantedGlyph_->setVisible(granted);
    missingGlyph_->setVisible(!granted);
    grantedLabel_->setVisible(granted);
    // Either the button or the note was never created, which is why both checks are needed.
    if (grantButton_) {
        grantButton_->setVisible(!granted);
    }
    if (missingNote_) {
        missingNote_->setVisible(!granted);
    }
}

}  // namespace halvoro
