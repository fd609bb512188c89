#pragma once

#include <QWidget>

class QLineEdit;

namespace halvoro {

// The rounded search box of the list panes: a magnifier (15, placeholder colour) and a
// borderless one-line field (15, ink) with the prompt as placeholder, 8 apart, padded
// 12 × 9, on white in a rounded rectangle of radius 9 with a strong hairline inside. No
// clear button, no submit action.
//
// The owner shows its text with setText(); every keystroke emits textEdited(text), which
// the owner forwards to its model.
class SearchField final : public QWidget {
    Q_OBJECT

  public:
    SearchField(const QString& prompt, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* editor() const { return editor_; }

  signals:
    void textEdited(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QLineEdit* editor_;
};

}  // namespace halvoro
