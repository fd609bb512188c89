#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace halvoro {

class AddChip;
class HalvoroSegmented;
class KitText;
class ShortcutsModel;

// The Shortcuts pane: the activation mode, one row per binding (its key, whether it is on
// and whether Home lists it, and its removal) with the model's collision message under it,
// and a chip per action to add a binding. Every control calls the model at once; the rows
// are drawn again from what the model publishes.
class ShortcutsPaneView final : public QWidget {
    Q_OBJECT

  public:
    explicit ShortcutsPaneView(ShortcutsModel* model, QWidget* parent = nullptr);

    HalvoroSegmented* modeControl() const { return mode_; }
    QWidget* rowsBox() const { return rows_; }
    KitText* emptyText() const { return empty_; }
    QList<AddChip*> addChips() const { return chips_; }

  private:
    void showMode();
    void showRows();
    QWidget* makeRow(int index);

    QPointer<ShortcutsModel> model_;
    HalvoroSegmented* mode_;
    QWidget* rows_;
    QVBoxLayout* rowsLayout_;
    KitText* empty_;
    QList<AddChip*> chips_;
};

}  // namespace halvoro
