#include "App/Panes/RowTextsEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QScrollBar>
#include <QTextLayout>

#include "Support/HalvoroControls/KitPalette.h"

namespace halvoro {

namespace {

constexpr int kFieldInset = 2;  // QLineEdit's own margin left and right of its text

// The nearest ancestor outside the list the viewport belongs to.
QWidget* besideTheList(QWidget* viewport) {
    QWidget* list = viewport->parentWidget();
    return list != nullptr && list->parentWidget() != nullptr ? list->parentWidget() : viewport;
}

// How far below its place in a frameless field `height` high a text sits where a row paints
// it, centred in as much height. The row centres the line the text lays out in, which is
// taller where a fallback font draws part of it (CJK beside a Latin font); the field keeps
// its own font's baseline, a little higher, so without this the text would move up by a
// pixel or two as the editor opens.
int dropToRowBaseline(const QFont& font, QString text, int height) {
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));  // the row paints one line
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) {
        return 0;
    }
    const qreal painted = (height - (line.ascent() + line.descent())) / 2 + line.ascent();
    const QFontMetrics metrics(font);
    const int fieldHeight = std::max(metrics.boundingRect(text).height(), metrics.height());
    const qreal field =
        (height - fieldHeight + 1) / 2 + metrics.ascent() + (line.ascent() - qRound(line.ascent()));
    return qRound(painted) - qRound(field);
}

}  // namespace

RowTextsEditor::RowTextsEditor(const QList<Line>& lines, int spacing, const QColor& rowColour,
                               QWidget* viewport)
    : QWidget(besideTheList(viewport)),
      viewport_(viewport),
      rowColour_(rowColour),
      spacing_(spacing) {
    for (const Line& line : lines) {
        LineFields slot{line};
        if (line.partGap >= 0) {
            slot.strip = new QWidget(this);
            slot.strip->installEventFilter(this);  // lays its parts out at each resize
        } else {
            slot.field = makeField(line, line.color, this);
        }
        lines_.append(slot);
    }
    const QList<QLineEdit*> all = fields();
    if (!all.isEmpty()) {
        setFocusProxy(all.first());
    }
    // Tab goes on from the list into the fields and from them to what follows the list, as
    // if they were inside it.
    QWidget* previous = viewport->parentWidget();
    for (QLineEdit* field : all) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, field);
        }
        previous = field;
    }
    // A view moves only its viewport's children when it scrolls: the editor, beside the
    // list, places itself over its row again after every scroll. A press on a scroll bar
    // would give the list the focus, and the focus leaving the editor closes it.
    view_ = qobject_cast<QAbstractItemView*>(viewport->parentWidget());
    if (view_) {
        for (QScrollBar* bar : {view_->verticalScrollBar(), view_->horizontalScrollBar()}) {
            connect(bar, &QAbstractSlider::valueChanged, this, &RowTextsEditor::followRow);
            bar->installEventFilter(this);
            if (bar->underMouse()) {
                keepClicksFromTheList(true);
            }
        }
    }
}

RowTextsEditor::~RowTextsEditor() {
    keepClicksFromTheList(false);
}

void RowTextsEditor::keepClicksFromTheList(bool keep) {
    if (!view_) {
        return;
    }
    if (keep && !viewFocusPolicy_) {
        viewFocusPolicy_ = view_->focusPolicy();
        view_->setFocusPolicy(Qt::TabFocus);
    } else if (!keep && viewFocusPolicy_) {
        view_->setFocusPolicy(*viewFocusPolicy_);
        viewFocusPolicy_.reset();
    }
}

QLineEdit* RowTextsEditor::makeField(const Line& line, const QColor& color, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFrame(false);
    field->setFont(line.font);
    field->setAccessibleName(line.accessibleName);
    field->setTextMargins(0, 0, 0, 0);
    field->setFixedHeight(line.height);
    // The kit's colours on the row's, whatever the desktop's are.
    QPalette colours = KitPalette::light();
    colours.setColor(QPalette::Base, rowColour_);
    if (color.isValid()) {
        colours.setColor(QPalette::Text, color);
    }
    field->setPalette(colours);
    field->installEventFilter(this);
    return field;
}

QList<QLineEdit*> RowTextsEditor::fields() const {
    QList<QLineEdit*> all;
    for (const LineFields& slot : lines_) {
        if (slot.field != nullptr) {
            all.append(slot.field);
        }
        all.append(slot.parts);
    }
    return all;
}

void RowTextsEditor::setTexts(const QStringList& texts) {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        LineFields& slot = lines_[i];
        if (QLineEdit* field = slot.field) {
            const QString text = texts.value(i);
            field->setText(text);
            field->setCursorPosition(0);
            slot.drops = {dropToRowBaseline(slot.line.font, text, slot.line.height)};
            field->setVisible(!text.isEmpty());
        }
    }
    layOutLines();
    const QList<QLineEdit*> all = fields();
    if (!all.isEmpty()) {
        all.first()->selectAll();
    }
}

void RowTextsEditor::setParts(qsizetype line, const QList<Part>& parts) {
    LineFields& slot = lines_[line];
    if (slot.strip == nullptr) {
        return;
    }
    // Fields are kept for reuse: one of them may have the focus.
    while (slot.parts.size() < parts.size()) {
        // In the Tab chain after the field before it, as the constructor chains the others.
        QWidget* previous = viewport_->parentWidget();
        for (qsizetype i = 0; i <= line; ++i) {
            const QList<QLineEdit*> earlier =
                i < line ? QList<QLineEdit*>{lines_[i].field} + lines_[i].parts : slot.parts;
            for (QLineEdit* field : earlier) {
                if (field != nullptr) {
                    previous = field;
                }
            }
        }
        QLineEdit* field = makeField(slot.line, slot.line.color, slot.strip);
        QWidget::setTabOrder(previous, field);
        slot.parts.append(field);
    }
    const QFontMetrics metrics(slot.line.font);
    slot.advances.clear();
    slot.drops.clear();
    for (qsizetype i = 0; i < slot.parts.size(); ++i) {
        QLineEdit* field = slot.parts[i];
        const Part part = parts.value(i);
        field->setText(part.text);
        field->setCursorPosition(0);
        QPalette colours = field->palette();
        const QColor color = part.color.isValid() ? part.color : slot.line.color;
        colours.setColor(QPalette::Text,
                         color.isValid() ? color : KitPalette::light().color(QPalette::Text));
        field->setPalette(colours);
        if (i < parts.size()) {
            slot.advances.append(metrics.horizontalAdvance(part.text));
            slot.drops.append(dropToRowBaseline(slot.line.font, part.text, slot.line.height));
        }
    }
    slot.strip->setVisible(!parts.isEmpty());
    layOutLines();
    layOutParts(slot);
}

void RowTextsEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOutLines();
}

void RowTextsEditor::layOutLines() {
    // One below the other from the top, as the row paints them; a hidden line takes no room.
    // A field sits as far below its line's top as its text needs to be where the row
    // paints it.
    int y = 0;
    for (const LineFields& slot : std::as_const(lines_)) {
        if (slot.field != nullptr && !slot.field->isHidden()) {
            slot.field->setGeometry(0, y + slot.drops.value(0), width(), slot.line.height);
        } else if (slot.strip != nullptr && !slot.strip->isHidden()) {
            slot.strip->setGeometry(0, y, width(), slot.line.height);
        } else {
            continue;
        }
        y += slot.line.height + spacing_;
    }
}

void RowTextsEditor::layOutParts(const LineFields& slot) const {
    // As the row paints them: each text where the one before it ends, plus the gap. A text
    // the row cuts at its right edge runs to that edge in its field, whole and scrollable;
    // the texts the row has no room for have no field on show.
    const int room = slot.strip->width() - kFieldInset - 1;  // the row's last painted column
    int x = 0;
    for (qsizetype i = 0; i < slot.parts.size(); ++i) {
        QLineEdit* field = slot.parts[i];
        if (i >= slot.advances.size() || x >= room) {
            field->hide();
            continue;
        }
        const int advance = slot.advances[i];
        // One more pixel for the cursor after the last character.
        const int width = std::min(advance + 2 * kFieldInset + 1, slot.strip->width() - x);
        field->setGeometry(x, slot.drops.value(i), width, slot.line.height);
        field->show();
        x += advance + slot.line.partGap;
    }
}

void RowTextsEditor::placeOver(const QRect& area) {
    if (view_) {
        if (const QModelIndex row = view_->indexAt(area.center()); row.isValid()) {
            row_ = row;
            areaInRow_ = area.translated(-view_->visualRect(row).topLeft());
        }
    }
    QWidget* host = parentWidget();
    const QRect placed = area.adjusted(-kFieldInset, 0, 0, 0);
    setGeometry(QRect(viewport_->mapTo(host, placed.topLeft()), placed.size()));
    const QRect shown =
        QRect(viewport_->mapTo(host, QPoint(0, 0)), viewport_->size()).intersected(geometry());
    if (shown == geometry()) {
        clearMask();
    } else if (shown.isEmpty()) {
        // Nothing of the row shows, so nothing of its editor does (an empty mask would mean
        // no mask at all). Its end waits for the view to have placed all its editors.
        setMask(QRegion(-1, -1, 1, 1));
        QMetaObject::invokeMethod(this, &RowTextsEditor::leaveIfScrolledAway, Qt::QueuedConnection);
    } else {
        setMask(QRegion(shown.translated(-pos())));
    }
    raise();
}

void RowTextsEditor::followRow() {
    if (view_ && row_.isValid()) {
        placeOver(areaInRow_.translated(view_->visualRect(row_).topLeft()));
    }
}

void RowTextsEditor::leaveIfScrolledAway() {
    const QRect shown = QRect(viewport_->mapTo(parentWidget(), QPoint(0, 0)), viewport_->size())
                            .intersected(geometry());
    const QWidget* focused = QApplication::focusWidget();
    if (shown.isEmpty() && focused != nullptr && isAncestorOf(focused)) {
        viewport_->parentWidget()->setFocus(Qt::OtherFocusReason);
    }
}

bool RowTextsEditor::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Enter || event->type() == QEvent::Leave) && view_ &&
        (watched == view_->verticalScrollBar() || watched == view_->horizontalScrollBar())) {
        keepClicksFromTheList(event->type() == QEvent::Enter);
    }
    if (event->type() == QEvent::Resize) {
        for (const LineFields& slot : std::as_const(lines_)) {
            if (slot.strip == watched) {
                layOutParts(slot);
            }
        }
    }
    // The view watches the editor itself for the focus leaving it; the fields have the focus,
    // so their leaving is told to the editor when it goes outside all of them.
    if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched) != nullptr &&
        isAncestorOf(static_cast<QWidget*>(watched))) {
        const QWidget* next = QApplication::focusWidget();
        if (next == nullptr || !isAncestorOf(next)) {
            QFocusEvent out(QEvent::FocusOut, static_cast<QFocusEvent*>(event)->reason());
            QCoreApplication::sendEvent(this, &out);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace halvoro
