#pragma once

#include <QWidget>

namespace halvoro {

// The walkthrough's top-level window: fixed size, a close button only; Escape closes it
// too. Reports becoming the active window and closing; what either means is the
// controller's business.
class WalkthroughWindow final : public QWidget {
    Q_OBJECT

  public:
    static constexpr QSize kSize{720, 560};

    // Takes `content` as its only child.
    explicit WalkthroughWindow(QWidget* content);

    QWidget* content() const { return content_; }
    // Centres the window on the screen that holds the pointer.
    void centreOnPointerScreen();

  signals:
    void activated();
    void closing();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* content_;
};

}  // namespace halvoro
