#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace halvoro {

// The frame of a pane: the theme's canvas behind a vertical scroll view (its scroll bar
// shown) holding the header and then the content in a leading-aligned stack, spacing 16,
// padded 26 at the sides, 22 at the top and 30 at the bottom, as wide as the pane. The
// canvas stays put while the content scrolls. Drawn in the light scheme whatever the
// desktop's. Its texts can be selected with the mouse. Takes ownership of both widgets.
class PaneScaffold : public QWidget {
    Q_OBJECT

  public:
    PaneScaffold(QWidget* header, QWidget* content, QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return scroll_; }
    QWidget* header() const { return header_; }
    QWidget* content() const { return content_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QScrollArea* scroll_;
    QWidget* header_;
    QWidget* content_;
};

}  // namespace halvoro
