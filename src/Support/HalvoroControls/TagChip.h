#pragma once

#include <QAbstractButton>
#include <QWidget>

namespace halvoro {

class KitText;
class ChipRemoveButton;

// A compact violet chip with one value, shown as given (semibold 14, keycap text colour,
// padded 10 × 5, on the violet chip background, radius 7). A removable chip has a small
// "xmark" button 5 after the label, the only part that reacts to clicks; it emits
// removeRequested(). Without it no room is kept for the button.
class TagChip final : public QWidget {
    Q_OBJECT

  public:
    TagChip(const QString& text, bool removable, QWidget* parent = nullptr);

    KitText* label() const { return label_; }
    ChipRemoveButton* removeButton() const { return remove_; }

  signals:
    void removeRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitText* label_;
    ChipRemoveButton* remove_ = nullptr;
};

// The chip's remove button: named "Remove <text>" for assistive technologies. Too small to
// wear the focus ring itself, it has the chip draw the ring around the whole chip.
class ChipRemoveButton final : public QAbstractButton {
    Q_OBJECT

  public:
    explicit ChipRemoveButton(const QString& chipText, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    bool showsFocusRing() const { return keyboardFocus_ && hasFocus(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool keyboardFocus_ = false;
};

}  // namespace halvoro
