#pragma once

#include <QLabel>

namespace halvoro {

// Plain text in at most `maximumLines` lines of the label's width, the last cut at the
// tail with an ellipsis. Selectable with the mouse, never focused.
class ElidedLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ElidedLabel(int maximumLines, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void relayout();

    int maximumLines_;
    QString fullText_;
};

}  // namespace halvoro
