#pragma once

#include <QAbstractButton>

#include "Support/SupportedLanguage.h"

namespace halvoro {

class KitText;
class SymbolGlyph;

// One catalogue language in the spoken-languages list: the whole row is the button.
class LanguageHintRow final : public QAbstractButton {
    Q_OBJECT

  public:
    explicit LanguageHintRow(SupportedLanguage language, QWidget* parent = nullptr);
    const SupportedLanguage& language() const { return language_; }
    // Whether the filter text (already trimmed and lower-cased) keeps this row.
    bool matches(const QString& query) const;
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // The language's own name, empty until the font that draws it is loaded.
    KitText* nativeName() const { return native_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // Shows the own name if its font is loaded; whether it did.
    bool showNativeName();

    SupportedLanguage language_;
    SymbolGlyph* mark_;
    KitText* native_;
    bool selected_ = false;
    bool keyboardFocus_ = false;  // the highlight shows only after keyboard focus
};

}  // namespace halvoro
