/*
 * A clickable row for one language: a mark, the English name, and the native name, which stays
 * empty until LanguageNameFonts has a font for it. The constructor starts the shared font
 * preparation and, while that font is missing, retries on every fontsLoaded until one succeeds.
 * Selection only swaps the mark and the accessible description; the click itself is left to
 * whoever owns the row.
 */
#include "Settings/Views/LanguageHintRow.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPainter>

#include "Settings/Views/LanguageNameFonts.h"
#include "Support/HalvoroControls/FocusRing.h"
#include "Support/HalvoroControls/KitText.h"
#include "Support/HalvoroControls/SymbolGlyph.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro {

LanguageHintRow::LanguageHintRow(SupportedLanguage language, QWidget* parent)
    : QAbstractButton(parent), language_(std::move(language)) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(language_.englishName + tr(" language hint"));
    setCheckable(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 5, 10, 5);
    layout->setSpacing(8);
    mark_ = new SymbolGlyph(QStringLiteral("circle"), 14, &HalvoroTheme::placeholder, this);
    layout->addWidget(mark_);
    // Catalogue names are shown as they stand.
    auto* english = new KitText(language_.englishName, KitFonts::system(14), &HalvoroTheme::ink,
                                KitText::Mode::oneLine, this);
    native_ = new KitText({}, KitFonts::system(13.5), &HalvoroTheme::inkFaint,
                          KitText::Mode::oneLine, this);
    native_->setObjectName(QStringLiteral("nativeName"));
    // Both labels let the mouse through, so a press anywhere on the row reaches the button.
    for (QWidget* part : {static_cast<QWidget*>(english), static_cast<QWidget*>(native_)}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    layout->addWidget(english);
    layout->addWidget(native_);
    layout->addStretch(1);
    // The own name shows once the font that draws it is loaded, never laid out in a font
    // that would have to look for another.
    LanguageNameFonts& fonts = LanguageNameFonts::instance();
    fonts.prepare();
    // When the font is already loaded the name shows at once and no connection is made.
    if (!showNativeName()) {
        connect(&fonts, &LanguageNameFonts::fontsLoaded, this, [this] {
            if (showNativeName()) {
                // With a null method this cuts every connection from fontsLoaded to this row,
                // which is only this lambda, so later loads no longer call it.
                disconnect(&LanguageNameFonts::instance(), &LanguageNameFonts::fontsLoaded, this,
                           nullptr);
            }
        });
    }
}

bool LanguageHintRow::showNativeName() {
    const std::optional<QFont> font = LanguageNameFonts::instance().nativeNameFont(language_);
    if (!font) {
        return false;
    }
    native_->setFont(*font);
    native_->setText(language_.nativeName);
    return true;
}

bool LanguageHintRow::matches(const QString& query) const {
    // The query must already be lower-cased, as each field is lower-cased before the test; an
    // empty query keeps every row. Example: "ger" keeps a row whose English name is "German",
    // since "german" contains it. The native name is matched even before it is shown.
    return query.isEmpty() || language_.code.toLower().contains(query) ||
           language_.englishName.toLower().contains(query) ||
           language_.nativeName.toLower().contains(query);
}

void LanguageHintRow::setSelected(bool selected) {
    selected_ = selected;
    if (selected) {
        mark_->setSymbol(QStringLiteral("checkmark.circle.fill"), &HalvoroTheme::violet);
    } else {
        mark_->setSymbol(QStringLiteral("circle"), &HalvoroTheme::placeholder);
    }
    setAccessibleDescription(selected ? tr("Selected") : QString());
}

QSize LanguageHintRow::sizeHint() const {
    return layout()->sizeHint();
}

void LanguageHintRow::focusInEvent(QFocusEvent* event) {
    // A focus from a mouse click leaves the flag false, so the ring does not show then.
    keyboardFocus_ = FocusRing::fromKeyboard(event);
    QAbstractButton::focusInEvent(event);
}

void LanguageHintRow::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

void LanguageHintRow::paintEvent(QPaintEvent*) {
    // The row paints nothing else; only the keyboard focus ring, radius 8, is drawn here, and the
    // children draw the text.
    if (!keyboardFocus_ || !hasFocus()) {
        return;
    }
    QPainter painter(this);
    FocusRing::paint(painter, rect(), 8);
}

}  // namespace halvoro
