#pragma once

#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace halvoro {

// The read-only editor a list row opens (by F2 or a double click) so its texts can be
// selected and copied: one frameless field per line of the row, each holding the whole text
// of its line however the row cut it. The first field takes the focus with its text
// selected; the editor closes when the focus leaves all of its fields.
//
// The view hands its viewport as the parent; the editor lives beside the list instead, over
// the row, because screen readers see a list's rows and nothing else inside it.
class RowTextsEditor final : public QWidget {
  public:
    struct Line {
        QFont font;
        QString accessibleName;
        int height = 0;
        QColor color = {};  // invalid: the palette's text colour
    };

    // `spacing`: the gap between the lines, as the row paints them. `rowColour`: what the row
    // paints under its texts; the fields are filled with it, so the row's own drawing of a
    // text (cut short, laid out in parts) does not show through. `viewport`: the list's.
    RowTextsEditor(const QList<Line>& lines, int spacing, const QColor& rowColour,
                   QWidget* viewport);

    // One text per line; an empty text hides its line.
    void setTexts(const QStringList& texts);
    QList<QLineEdit*> fields() const { return fields_; }
    // Places the editor so that its texts start where the row paints them, `area` being the
    // painted lines' rectangle in the viewport (a field keeps a small margin before its
    // text). What lies outside the viewport is not drawn.
    void placeOver(const QRect& area);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* viewport_;
    QList<QLineEdit*> fields_;
};

}  // namespace halvoro
