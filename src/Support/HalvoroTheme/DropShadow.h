#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "Support/HalvoroTheme/ShadowSpec.h"

namespace halvoro {

// The shadow a widget casts outside its own rectangle. A widget cannot paint beyond its
// rectangle, and neither can the plain layout widgets around it, so the shadow is a layer
// in the nearest ancestor that paints a surface of its own (a window, a widget that fills
// its background, a card, a pane's page: see markHost), stacked just under the branch that
// holds the caster. That ancestor paints it after its own background and before the
// caster, like a shadow painted by the parent. The layer follows the caster's geometry,
// visibility and stacking and the moves of the widgets in between, takes no input and no
// focus, and reads its colour when it paints, so a theme change is just a repaint. Owned
// by that ancestor; gone with the caster.
class DropShadow final : public QWidget {
    Q_OBJECT

  public:
    // `spec` and `opacity` are read at every paint; the shape is the caster's rectangle
    // with continuous corners of `cornerRadius`.
    static DropShadow* attach(QWidget* caster, std::function<ShadowSpec()> spec, qreal cornerRadius,
                              std::function<qreal()> opacity = {});

    // Marks `widget` as painting a surface of its own, so shadows inside it fall on it.
    static void markHost(QWidget* widget);

    QWidget* caster() const { return caster_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    DropShadow(QWidget* caster, std::function<ShadowSpec()> spec, qreal cornerRadius,
               std::function<qreal()> opacity);
    static QWidget* hostFor(const QWidget* caster);
    void rebind();
    void follow();

    QPointer<QWidget> caster_;
    QList<QPointer<QWidget>> watched_;  // the caster, the widgets up to the host, the host
    std::function<ShadowSpec()> spec_;
    qreal cornerRadius_;
    std::function<qreal()> opacity_;
};

}  // namespace halvoro
