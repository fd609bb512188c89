#pragma once

#include <QString>
#include <optional>

#include "Support/HalvoroTheme/CardSurface.h"

class QVBoxLayout;

namespace halvoro {

class IconTile;
class KitText;

// A titled card (padding 16). With a glyph the heading is a 28-point icon tile (corner 8,
// glyph 15) and the title in semibold 17.5, 10 apart, and the subtitle is indented 38;
// without one the title is bold 17. The subtitle (14, faint ink) sits 2 below the heading;
// the body starts 10 below the subtitle, or 12 below the heading when there is none.
class SectionCard : public CardSurface {
    Q_OBJECT

  public:
    SectionCard(const std::optional<QString>& glyph, const QString& title,
                const std::optional<QString>& subtitle, QWidget* parent = nullptr);

    // The card's body: a vertical stack, no spacing, leading-aligned.
    QVBoxLayout* body() const { return body_; }
    void addContent(QWidget* widget);

    IconTile* tile() const { return tile_; }
    KitText* title() const { return title_; }
    KitText* subtitle() const { return subtitle_; }

  private:
    IconTile* tile_ = nullptr;
    KitText* title_;
    KitText* subtitle_ = nullptr;
    QVBoxLayout* body_;
};

}  // namespace halvoro
