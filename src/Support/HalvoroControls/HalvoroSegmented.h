#pragma once

#include <QList>
#include <QRadioButton>
#include <QVariant>
#include <QWidget>

#include "Support/HalvoroControls/KitOption.h"

class QHBoxLayout;

namespace halvoro {

class SegmentButton;

// A row of segments on a rounded tray, one per option, bound to one value. The segment
// whose value equals the selection shows ink on a white plate with a faint shadow; the
// others show muted ink on the tray. Labels are shown as given.
//
// Each segment is a focusable radio-like button (role, checked state and name for
// assistive technologies); the arrow keys move between segments and select. The owner
// shows its value with setSelection(); a click or an arrow key emits activated(value),
// also for the segment already selected, and the owner's answer sets the selection. The
// control never changes its own selection.
class HalvoroSegmented : public QWidget {
    Q_OBJECT

  public:
    enum class SizeClass { small, large };

    // The numbers of one size class.
    struct Metrics {
        int spacing;
        int rowInset;
        qreal trayRadius;
        qreal fontSize;
        int labelInsetX;
        int labelInsetY;
        qreal plateRadius;
    };
    static Metrics metrics(SizeClass sizeClass);

    HalvoroSegmented(const KitOptions& options, SizeClass sizeClass, QWidget* parent = nullptr);

    const KitOptions& options() const { return options_; }
    SizeClass sizeClass() const { return sizeClass_; }
    const QVariant& selection() const { return selection_; }
    void setSelection(const QVariant& value);

    QList<SegmentButton*> segments() const { return segments_; }

  signals:
    void activated(const QVariant& value);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void showSelection();
    void step(SegmentButton* from, int step);

    KitOptions options_;
    SizeClass sizeClass_;
    QVariant selection_;
    QList<SegmentButton*> segments_;
};

// One segment: its label, insets and plate. A radio button to Qt, painted by us.
class SegmentButton final : public QRadioButton {
    Q_OBJECT

  public:
    SegmentButton(const QString& label, const HalvoroSegmented::Metrics& metrics, QWidget* parent);

    // The label as given; text() has any "&" doubled so it is never a mnemonic.
    const QString& label() const { return label_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  signals:
    // An arrow key: -1 towards the leading segment, 1 towards the trailing one.
    void stepped(int step);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QString label_;
    HalvoroSegmented::Metrics metrics_;
    bool keyboardFocus_ = false;
};

}  // namespace halvoro
