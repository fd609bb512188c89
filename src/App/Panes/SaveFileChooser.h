#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace halvoro {

// Asks where to save a file without waiting: `chosen` runs with the confirmed path, and
// never when the user cancels. A path that names an existing file (the default suffix
// added) has been confirmed for replacing. Tests put their own in its place.
struct SaveFileRequest {
    QString proposedName;
    QStringList nameFilters;  // in order of preference
    QString defaultSuffix;
};

using SaveFileChooser =
    std::function<void(QWidget* parent, const SaveFileRequest&, std::function<void(QString)>)>;

// The desktop's save dialog, opened window-modal on the proposed name in the home folder.
SaveFileChooser systemSaveFileChooser();

}  // namespace halvoro
