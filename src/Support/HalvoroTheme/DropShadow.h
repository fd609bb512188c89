#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "Support/HalvoroTheme/ShadowSpec.h"

namespace halvoro {

// The shadow a widget casts outside its own rectangle. A widget cannot paint beyond its
// rectangle, so the shadow is a layer in the caster's parent, stacked just under the
// caster: the parent paints it after its own background and before the caster, like a
// shadow painted by the parent. It follows the caster's geometry, visibility and
// stacking, takes no input and no focus, and reads its colour when it paints, so a theme
// change is just an update of the caster. Owned by the caster's parent; gone with the
// caster.
class DropShadow final : public QWidget {
    Q_OBJECT

  public:
    // `spec` and `opacity` are read at every paint; the shape is the caster's rectangle
    // with continuous corners of `cornerRadius`.
    static DropShadow* attach(QWidget* caster, std::function<ShadowSpec()> spec, qreal cornerRadius,
                              std::function<qreal()> opacity = {});

    QWidget* caster() const { return caster_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    DropShadow(QWidget* caster, std::function<ShadowSpec()> spec, qreal cornerRadius,
               std::function<qreal()> opacity);
    void follow();

    QPointer<QWidget> caster_;
    std::function<ShadowSpec()> spec_;
    qreal cornerRadius_;
    std::function<qreal()> opacity_;
};

}  // namespace halvoro
