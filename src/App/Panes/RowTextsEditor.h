#pragma once

#include <QLineEdit>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

class QAbstractItemView;

namespace halvoro {

// The read-only editor a list row opens (by F2 or a double click) so its texts can be
// selected and copied: one frameless field per line of the row, each holding the whole text
// of its line however the row cut it. A line the row paints as separate texts gets one
// field per text, in its colour. Each text sits where the row paints it, to the pixel, also
// where a fallback font draws it, so nothing moves as the editor opens. The first field takes
// the focus with its text selected; the editor closes when the focus leaves all of its
// fields.
//
// The view hands its viewport as the parent; the editor lives beside the list instead, over
// the row, because screen readers see a list's rows and nothing else inside it. It follows
// its row when the list scrolls, and gives the focus back to the list (which closes it)
// once the row has left the list's view. A press on the list's scroll bar leaves the focus
// in the editor: the list takes no focus by a click while the pointer is on its scroll bars.
class RowTextsEditor final : public QWidget {
  public:
    struct Line {
        QFont font;
        QString accessibleName;
        int height = 0;
        QColor color = {};  // invalid: the palette's text colour
        // At least 0: the row paints this line as separate texts this far apart (see
        // setParts).
        int partGap = -1;
    };
    struct Part {
        QString text;
        QColor color = {};  // invalid: the line's colour
    };

    // `spacing`: the gap between the lines, as the row paints them. `rowColour`: what the row
    // paints under its texts; the fields are filled with it, so the row's own drawing of a
    // text (cut short, laid out in parts) does not show through. `viewport`: the list's.
    RowTextsEditor(const QList<Line>& lines, int spacing, const QColor& rowColour,
                   QWidget* viewport);
    ~RowTextsEditor() override;

    // One text per line of a single text; an empty text hides its line.
    void setTexts(const QStringList& texts);
    // The texts of a line painted in parts, left to right; none hides the line.
    void setParts(qsizetype line, const QList<Part>& parts);
    // Every field, line by line and left to right.
    QList<QLineEdit*> fields() const;
    // Places the editor so that its texts start where the row paints them, `area` being the
    // painted lines' rectangle in the viewport, inside the row's own (a field keeps a small
    // margin before its text). What lies outside the viewport is not drawn.
    void placeOver(const QRect& area);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct LineFields {
        Line line;
        QLineEdit* field = nullptr;  // a line of one text
        QWidget* strip = nullptr;    // a line of parts: their fields inside it
        QList<QLineEdit*> parts;     // the strip's fields, some unused and hidden
        QList<int> advances;         // the painted width of each used part's text
        QList<int> drops;            // how far each text's field sits below its line's top
    };

    QLineEdit* makeField(const Line& line, const QColor& color, QWidget* parent);
    void layOutLines();
    void layOutParts(const LineFields& line) const;
    void leaveIfScrolledAway();
    // After a scroll: over the row again, where it was inside the row.
    void followRow();
    void keepClicksFromTheList(bool keep);

    QWidget* viewport_;
    QPointer<QAbstractItemView> view_;  // null when the viewport is not a view's
    QColor rowColour_;
    int spacing_;
    QList<LineFields> lines_;
    QPersistentModelIndex row_;
    QRect areaInRow_;  // the placed area, in the row's coordinates
    // The view's own policy while the pointer is on one of its scroll bars.
    std::optional<Qt::FocusPolicy> viewFocusPolicy_;
};

}  // namespace halvoro
