#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace halvoro {

class KitText;

// One statistic: its card label, the value large (with the unit when given) and a caption
// line, which holds a space when there is no caption so tiles stand equally tall. The
// accessible name carries the title and the value.
class StatTile final : public QWidget {
    Q_OBJECT

  public:
    StatTile(const QString& glyph, const QString& title, const QString& value,
             const std::optional<QString>& unit, const std::optional<QString>& caption,
             QWidget* parent = nullptr);

    KitText* value() const { return value_; }
    KitText* unit() const { return unit_; }
    KitText* caption() const { return caption_; }

  private:
    KitText* value_;
    KitText* unit_ = nullptr;
    KitText* caption_;
};

}  // namespace halvoro
