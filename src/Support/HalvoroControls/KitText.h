#pragma once

#include <QLabel>
#include <array>
#include <functional>

namespace halvoro {

// A text of the kit: always plain text (a transcript or server message such as
// "<img src=…>" shows as typed, never as markup, and loads nothing), in a colour read
// from the theme when it paints.
//  - oneLine: keeps its natural width, never wraps;
//  - elided: one line that asks for its whole width and gives it up only when its row is
//    full, cut at the tail with "…"; the full text is its accessible name and its tooltip.
//    A text that fits is shown, and selected, like any other; a cut one is selected whole
//    by any press or drag, so a copy never gives a part the user cannot see;
//  - wrapping: wraps at word boundaries and takes the height it needs for its width;
//  - wrappingWhenFull: as wrapping, but asks for its whole text on one line and wraps only
//    when its row cannot give it that (a caption beside others, in any language).
class KitText : public QLabel {
    Q_OBJECT

  public:
    enum class Mode { oneLine, elided, wrapping, wrappingWhenFull };

    KitText(const QString& text, const QFont& font, std::function<QColor()> color,
            Mode mode = Mode::oneLine, QWidget* parent = nullptr);

    void setText(const QString& text);
    Mode mode() const { return mode_; }
    // The colour it paints in now.
    QColor color() const { return color_(); }
    void setColor(std::function<QColor()> color);

    // Lets the mouse select the text (and then copy it). The label's text control and its
    // document are made only when they are first needed, at a press or when the text takes
    // focus: a pane holds dozens of texts and most are never selected.
    void makeSelectable();
    // A widget property: a text shown anywhere inside a widget that has it set makes itself
    // selectable, unless the pointer passes through it (a label inside a clickable row,
    // which could never be selected).
    static constexpr char selectableTextsMark[] = "halvoroSelectableTexts";

    // The width its lines take when it wraps within `width` (margins included): the
    // longest line's, which may be less than `width`. A text beside it can follow there.
    int wrappedWidth(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

  protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // A layout asks a wrapping text its height for the same few widths many times over, and
    // the label lays the whole text out anew for each question.
    struct HeightAtWidth {
        int width = -1;
        int height = 0;
    };
    void forgetHeights() const;
    void becomeSelectable();
    bool insideSelectableTexts() const;
    // An elided text too wide for its room, painted cut.
    bool isCut() const;
    void selectWholeIfCut();

    std::function<QColor()> color_;
    Mode mode_;
    bool selectableOnDemand_ = false;
    mutable std::array<HeightAtWidth, 4> heights_;
    mutable std::size_t nextHeight_ = 0;
    // What the remembered heights were measured with, beyond the font and margins (whose
    // changes arrive as events): the text and whether it lays out as a selectable document.
    mutable QString measuredText_;
    mutable Qt::TextInteractionFlags measuredFlags_;
};

}  // namespace halvoro
