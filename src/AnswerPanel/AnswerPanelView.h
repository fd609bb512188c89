#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

#include "AnswerPanel/AnswerPanelState.h"

class QLabel;

namespace halvoro {

class ActivitySpinner;
class AnswerPanelModel;
class ElidedLabel;
class MarkdownText;
class PanelButton;
class SymbolView;

// The answer panel's content: a rounded card with the header, the question, the answer
// ("Thinking…" while it streams, the rendered Markdown once complete) and Copy, Insert
// and Close; or the error message and Close. It reads the observed model and reports
// clicks through its signals; it changes nothing itself.
//
// The card is the window's outline: dragging its background moves the window and
// dragging its edges resizes it, through the window manager.
class AnswerPanelView : public QWidget {
    Q_OBJECT

  public:
    explicit AnswerPanelView(AnswerPanelModel& model, QWidget* parent = nullptr);

    // How close to the window's edge a press resizes instead of moving.
    static constexpr int resizeBorder = 6;

    PanelButton* copyButton() const { return copy_; }
    PanelButton* insertButton() const { return insert_; }
    PanelButton* closeButton() const { return close_; }
    PanelButton* errorCloseButton() const { return errorClose_; }
    PanelButton* copyAnswerIcon() const { return copyAnswerIcon_; }
    PanelButton* copyQuestionIcon() const { return copyQuestionIcon_; }
    ActivitySpinner* spinner() const { return spinner_; }
    MarkdownText* answerText() const { return markdown_; }
    // Under an answer that was cut at the length cap, at every scroll position: it says
    // that only the beginning is shown, never where the cut is.
    QLabel* cutNote() const { return cutNote_; }

  signals:
    void copyRequested();
    void copyQuestionRequested();
    void insertRequested();
    void closeRequested();
    // The user pressed an edge: a live resize begins.
    void userResizeStarted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refresh();
    // The answer's scroll indicator, drawn only when there is something to scroll.
    void styleScrollIndicator();
    Qt::Edges edgesAt(QPoint position) const;

    AnswerPanelModel& model_;
    QWidget* answerPage_;
    QWidget* errorPage_;
    SymbolView* logo_;
    QWidget* brand_;
    SymbolView* mic_;
    ElidedLabel* question_;
    PanelButton* copyQuestionIcon_;
    QWidget* divider_;
    SymbolView* stars_;
    QWidget* answerTitle_;
    ActivitySpinner* spinner_;
    PanelButton* copyAnswerIcon_;
    QWidget* thinking_;
    MarkdownText* markdown_;
    QLabel* cutNote_;
    PanelButton* copy_;
    PanelButton* insert_;
    PanelButton* close_;
    SymbolView* warning_;
    QWidget* errorMessage_;
    PanelButton* errorClose_;

    // Moving or resizing by hand where the window manager cannot (no EWMH support).
    Qt::Edges manualEdges_;
    bool manualMove_ = false;
    QPoint pressGlobal_;
    QRect pressGeometry_;
    bool compositing_ = true;
    AnswerPanelState::Case shownKind_ = AnswerPanelState::Case::hidden;
};

}  // namespace halvoro
