#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace halvoro {

class KitText;

// Stands for a pane that is not built yet: its title and "Coming in a later phase." centred
// on the canvas, in the light scheme. It keeps the model the pane switch handed it, so the
// pane that replaces it gets the same one.
class PanePlaceholder : public QWidget {
    Q_OBJECT

  public:
    PanePlaceholder(const QString& title, QObject* model = nullptr, QWidget* parent = nullptr);

    QString title() const;
    QObject* model() const { return model_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitText* title_;
    QPointer<QObject> model_;
};

}  // namespace halvoro
