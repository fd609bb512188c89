#pragma once

#include <QRect>
#include <QWidget>

namespace halvoro {

class ActivitySpinner;
class IndicatorButton;
class IndicatorModel;
class ProcessingDots;
class WaveformView;

// The recording indicator's window content: one dark pill per visible state of the
// observed model (recording: cancel, label, waveform, finish; processing: cancel, label,
// dots, spinner; notice and error: symbol and message), in a transparent margin that
// leaves room for the pill's shadow. Fixed colours, the same in both themes. The
// waveform's frame timer runs only while the state is recording and the view is shown.
class IndicatorView : public QWidget {
    Q_OBJECT

  public:
    explicit IndicatorView(IndicatorModel& model, QWidget* parent = nullptr);

    // The fitting size of the current state: the pill plus the margin; empty when hidden.
    QSize sizeHint() const override;
    // Where the pill lies in the view (the only part that takes clicks).
    QRect pillRect() const;
    // Without a compositor the margin cannot be transparent: the window is clipped to the
    // pill and no shadow is drawn.
    void setShadowed(bool shadowed);

    IndicatorButton* cancelButton() const { return cancel_; }
    IndicatorButton* finishButton() const { return finish_; }
    WaveformView* waveform() const { return waveform_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    struct Layout;
    Layout layout() const;
    void refresh();
    void updateAnimation();

    IndicatorModel& model_;
    IndicatorButton* cancel_;
    IndicatorButton* finish_;
    WaveformView* waveform_;
    ProcessingDots* dots_;
    ActivitySpinner* spinner_;
    bool shadowed_ = true;
};

}  // namespace halvoro
