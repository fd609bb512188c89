#pragma once

#include <QWidget>

class QLabel;

namespace halvoro {

// The dictionary-suggestion offer: "Add to dictionary?", the recognised phrase and the
// form the user corrected it to (one line, shortened in the middle), and the buttons
// "Not now" and "Add". Dragging its background moves the window.
class SuggestionView : public QWidget {
    Q_OBJECT

  public:
    SuggestionView(const QString& phrase, const QString& canonical, QWidget* parent = nullptr);

    const QString& phrase() const { return phrase_; }
    const QString& canonical() const { return canonical_; }
    // The pair as the view words it: “phrase” → “canonical”.
    static QString pairText(const QString& phrase, const QString& canonical);

  signals:
    void addRequested();
    void dismissRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void elidePair();

    QString phrase_;
    QString canonical_;
    QLabel* pair_;
    bool manualMove_ = false;
    QPoint pressOffset_;
    bool compositing_ = true;
};

}  // namespace halvoro
