#include "App/Panes/RowTextsEditor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QVBoxLayout>

#include "Support/HalvoroControls/KitPalette.h"

namespace halvoro {

namespace {

// The nearest ancestor outside the list the viewport belongs to.
QWidget* besideTheList(QWidget* viewport) {
    QWidget* list = viewport->parentWidget();
    return list != nullptr && list->parentWidget() != nullptr ? list->parentWidget() : viewport;
}

}  // namespace

RowTextsEditor::RowTextsEditor(const QList<Line>& lines, int spacing, const QColor& rowColour,
                               QWidget* viewport)
    : QWidget(besideTheList(viewport)), viewport_(viewport) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    for (const Line& line : lines) {
        auto* field = new QLineEdit(this);
        field->setReadOnly(true);
        field->setFrame(false);
        field->setFont(line.font);
        field->setAccessibleName(line.accessibleName);
        field->setTextMargins(0, 0, 0, 0);
        field->setFixedHeight(line.height);
        // The kit's colours on the row's, whatever the desktop's are.
        QPalette colours = KitPalette::light();
        colours.setColor(QPalette::Base, rowColour);
        if (line.color.isValid()) {
            colours.setColor(QPalette::Text, line.color);
        }
        field->setPalette(colours);
        field->installEventFilter(this);
        stack->addWidget(field);
        fields_.append(field);
    }
    stack->addStretch(1);
    if (!fields_.isEmpty()) {
        setFocusProxy(fields_.first());
    }
    // Tab goes on from the list into the fields and from them to what follows the list, as
    // if they were inside it.
    QWidget* previous = viewport->parentWidget();
    for (QLineEdit* field : std::as_const(fields_)) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, field);
        }
        previous = field;
    }
}

void RowTextsEditor::setTexts(const QStringList& texts) {
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        QLineEdit* field = fields_[i];
        const QString text = texts.value(i);
        field->setText(text);
        field->setCursorPosition(0);
        field->setVisible(!text.isEmpty());
    }
    if (!fields_.isEmpty()) {
        fields_.first()->selectAll();
    }
}

void RowTextsEditor::placeOver(const QRect& area) {
    constexpr int kFieldInset = 2;  // QLineEdit's own margin left of its text
    QWidget* host = parentWidget();
    const QRect placed = area.adjusted(-kFieldInset, 0, 0, 0);
    setGeometry(QRect(viewport_->mapTo(host, placed.topLeft()), placed.size()));
    const QRect shown =
        QRect(viewport_->mapTo(host, QPoint(0, 0)), viewport_->size()).intersected(geometry());
    if (shown == geometry()) {
        clearMask();
    } else {
        setMask(QRegion(shown.translated(-pos())));
    }
    raise();
}

bool RowTextsEditor::eventFilter(QObject* watched, QEvent* event) {
    // The view watches the editor itself for the focus leaving it; the fields have the focus,
    // so their leaving is told to the editor when it goes outside all of them.
    if (event->type() == QEvent::FocusOut && fields_.contains(watched)) {
        const QWidget* next = QApplication::focusWidget();
        if (next == nullptr || !isAncestorOf(next)) {
            QFocusEvent out(QEvent::FocusOut, static_cast<QFocusEvent*>(event)->reason());
            QCoreApplication::sendEvent(this, &out);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace halvoro
