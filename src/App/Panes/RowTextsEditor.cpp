#include "App/Panes/RowTextsEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Support/HalvoroControls/KitPalette.h"

namespace halvoro {

namespace {

constexpr int kFieldInset = 2;  // QLineEdit's own margin left and right of its text

// The nearest ancestor outside the list the viewport belongs to.
QWidget* besideTheList(QWidget* viewport) {
    QWidget* list = viewport->parentWidget();
    return list != nullptr && list->parentWidget() != nullptr ? list->parentWidget() : viewport;
}

}  // namespace

RowTextsEditor::RowTextsEditor(const QList<Line>& lines, int spacing, const QColor& rowColour,
                               QWidget* viewport)
    : QWidget(besideTheList(viewport)), viewport_(viewport), rowColour_(rowColour) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    for (const Line& line : lines) {
        LineFields slot{line};
        if (line.partGap >= 0) {
            slot.strip = new QWidget(this);
            slot.strip->setFixedHeight(line.height);
            slot.strip->installEventFilter(this);  // lays its parts out at each resize
            stack->addWidget(slot.strip);
        } else {
            slot.field = makeField(line, line.color, this);
            stack->addWidget(slot.field);
        }
        lines_.append(slot);
    }
    stack->addStretch(1);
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
    // list, has the view place it over its row again after every scroll.
    if (auto* view = qobject_cast<QAbstractItemView*>(viewport->parentWidget())) {
        for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()}) {
            connect(bar, &QAbstractSlider::valueChanged, this,
                    [view] { QMetaObject::invokeMethod(view, "updateEditorGeometries"); });
        }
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
        if (QLineEdit* field = lines_[i].field) {
            const QString text = texts.value(i);
            field->setText(text);
            field->setCursorPosition(0);
            field->setVisible(!text.isEmpty());
        }
    }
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
        }
    }
    slot.strip->setVisible(!parts.isEmpty());
    layOutParts(slot);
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
        field->setGeometry(x, 0, width, slot.line.height);
        field->show();
        x += advance + slot.line.partGap;
    }
}

void RowTextsEditor::placeOver(const QRect& area) {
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

void RowTextsEditor::leaveIfScrolledAway() {
    const QRect shown = QRect(viewport_->mapTo(parentWidget(), QPoint(0, 0)), viewport_->size())
                            .intersected(geometry());
    const QWidget* focused = QApplication::focusWidget();
    if (shown.isEmpty() && focused != nullptr && isAncestorOf(focused)) {
        viewport_->parentWidget()->setFocus(Qt::OtherFocusReason);
    }
}

bool RowTextsEditor::eventFilter(QObject* watched, QEvent* event) {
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
