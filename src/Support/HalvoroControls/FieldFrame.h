#pragma once

#include <QMargins>
#include <QWidget>

namespace halvoro {

// The panes' white field shape: a continuous rounded rectangle of radius 9 with a 1-pt
// border in the theme's strong hairline, around one child (a text field, an editor, a list)
// inset by `padding`. While the child has the focus the frame wears the kit's focus ring,
// however the focus came: a frameless field shows no other sign of it than the caret.
class FieldFrame final : public QWidget {
    Q_OBJECT

  public:
    FieldFrame(QWidget* child, const QMargins& padding, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }

    // Lets the frame's white show through an editor without a style sheet, which would
    // take the desktop's palette over the pane's (light text on the white field on a dark
    // desktop) for the editor and its scroll bars.
    static void clearBackground(QWidget* editor);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* child_;
};

}  // namespace halvoro
