#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QVariant>

#include "Support/HalvoroControls/KitOption.h"

#include <QMenu>

namespace halvoro {

// A pull-down choice: a white, bordered face showing the label of the first option whose
// value equals the selection (nothing when none does) and a chevron; a click, Space,
// Return or Alt+Down opens a menu of every option's label in order, without check marks
// unless the owner asks for them.
// Keeps its natural size: a long label widens it. Labels are shown as given.
//
// The owner shows its value with setSelection(); choosing an item emits activated(value),
// also for the item already selected. The face's accessible description is the current
// label; its name comes from the owner (or from the setting row around it).
class HalvoroMenuPicker final : public QAbstractButton {
    Q_OBJECT

  public:
    explicit HalvoroMenuPicker(const KitOptions& options, QWidget* parent = nullptr);

    const KitOptions& options() const { return options_; }
    const QVariant& selection() const { return selection_; }
    void setSelection(const QVariant& value);
    QString currentLabel() const;

    // Opens the menu under the face (never waits for it); the open menu, or null.
    QMenu* openMenu();
    QMenu* menu() const { return menu_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  signals:
    void activated(const QVariant& value);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  private:
    KitOptions options_;
    QVariant selection_;
    QPointer<QMenu> menu_;
    bool keyboardFocus_ = false;
};

}  // namespace halvoro
