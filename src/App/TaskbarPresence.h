#pragma once

#include <QObject>

class QWidget;

namespace halvoro {

// Keeps the app's windows out of the taskbar and the pager while the user wants no
// taskbar presence (the preference "showInDock" off): every top-level window that shows
// is marked to be skipped. X11 window managers only; elsewhere it does nothing.
class TaskbarPresence : public QObject {
    Q_OBJECT

  public:
    explicit TaskbarPresence(QObject* parent = nullptr);
    ~TaskbarPresence() override;

    void setVisible(bool visible);
    bool isVisible() const { return visible_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static void apply(QWidget* window, bool skip);

    bool visible_ = true;
};

}  // namespace halvoro
