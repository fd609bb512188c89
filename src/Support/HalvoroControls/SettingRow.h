#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace halvoro {

class KitText;

// One line of a card: the label (semibold 15.5, row-label colour) over the optional
// sub-line (14, faint ink, wrapping to any number of lines), spacing 2; a flexible space
// at least 8 wide; the control, centred on the label block; spacing 12, 9 above and below.
// The control is named after the label for assistive technologies unless it has a name.
class SettingRow : public QWidget {
    Q_OBJECT

  public:
    SettingRow(const QString& label, const std::optional<QString>& sub, QWidget* trailing,
               QWidget* parent = nullptr);

    KitText* label() const { return label_; }
    KitText* sub() const { return sub_; }
    QWidget* trailing() const { return trailing_; }

  private:
    KitText* label_;
    KitText* sub_ = nullptr;
    QWidget* trailing_;
};

}  // namespace halvoro
