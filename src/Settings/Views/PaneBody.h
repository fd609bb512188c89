#pragma once

#include <QList>

class QWidget;

namespace halvoro::PaneBody {

// Fills `pane` with a PaneScaffold holding `header` above `cards`, stacked 16 pt apart.
void install(QWidget* pane, QWidget* header, const QList<QWidget*>& cards);

}  // namespace halvoro::PaneBody
