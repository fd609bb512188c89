#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace halvoro {

// Asks for one file to open without waiting: `chosen` runs with its path, never when the
// user cancels. Tests put their own in its place.
using OpenFileChooser = std::function<void(QWidget* parent, const QStringList& nameFilters,
                                           std::function<void(QString)> chosen)>;

// The desktop's open dialog, window-modal, one file, starting in the home folder.
OpenFileChooser systemOpenFileChooser();

}  // namespace halvoro
