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
class RowTextsEditor final : public QWidget {
  public:
    struct Line {
        QFont font;
        QString accessibleName;
        int height = 0;
        QColor color = {};  // invalid: the palette's text colour
    };

    // `spacing`: the gap between the lines, as the row paints them.
    RowTextsEditor(const QList<Line>& lines, int spacing, QWidget* parent);

    // One text per line; an empty text hides its line.
    void setTexts(const QStringList& texts);
    QList<QLineEdit*> fields() const { return fields_; }
    // Places the editor so that its texts start where the row paints them, `area` being the
    // painted lines' rectangle (a field keeps a small margin before its text).
    void placeOver(const QRect& area);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<QLineEdit*> fields_;
};

}  // namespace halvoro
