#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace halvoro {

class KitText;
class Eyebrow;

// The title block of a pane: the eyebrow (when given), the title in bold 30 with -0.5
// tracking in ink and the subtitle (when given) in 15 in muted ink, spacing 3; then a
// flexible space at least 8 wide and the trailing accessory (none with the three-text
// form), spacing 12, centred vertically. Texts come translated.
class PaneHeader : public QWidget {
    Q_OBJECT

  public:
    PaneHeader(const std::optional<QString>& eyebrow, const QString& title,
               const std::optional<QString>& subtitle, QWidget* trailing = nullptr,
               QWidget* parent = nullptr);

    Eyebrow* eyebrow() const { return eyebrow_; }
    KitText* title() const { return title_; }
    KitText* subtitle() const { return subtitle_; }
    QWidget* trailing() const { return trailing_; }

  private:
    Eyebrow* eyebrow_ = nullptr;
    KitText* title_;
    KitText* subtitle_ = nullptr;
    QWidget* trailing_;
};

}  // namespace halvoro
