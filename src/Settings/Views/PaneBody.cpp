/*
 * Lays out a settings pane: the cards stack 16 pixels apart in one content widget, which goes with
 * the header into a PaneScaffold that fills the pane edge to edge. install gives the pane a new
 * layout, so the pane must not already have one; Qt will not replace an existing layout.
 */
#include "Settings/Views/PaneBody.h"

#include <QVBoxLayout>
#include <QWidget>

#include "Support/HalvoroControls/PaneScaffold.h"

namespace halvoro::PaneBody {

void install(QWidget* pane, QWidget* header, const QList<QWidget*>& cards) {
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);
    for (QWidget* card : cards) {
        stack->addWidget(card);
    }
    auto* scaffold = new PaneScaffold(header, content, pane);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);
}

}  // namespace halvoro::PaneBody
