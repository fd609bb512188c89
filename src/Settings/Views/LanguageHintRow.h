#pragma once

#include <QAbstractButton>

#include "Support/SupportedLanguage.h"

namespace halvoro {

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
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    SupportedLanguage language_;
    SymbolGlyph* mark_;
    bool selected_ = false;
    bool keyboardFocus_ = false;  // the highlight shows only after keyboard focus
};

}  // namespace halvoro
