#include "App/Panes/SaveFileChooser.h"

#include <QDir>
#include <QFileDialog>

namespace halvoro {

SaveFileChooser systemSaveFileChooser() {
    return
        [](QWidget* parent, const SaveFileRequest& request, std::function<void(QString)> chosen) {
            auto* dialog = new QFileDialog(parent);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            // Qt's own dialog adds the default suffix before it asks about replacing a file; a
            // desktop dialog may ask about the name without it and let the suffixed file go.
            dialog->setOption(QFileDialog::DontUseNativeDialog);
            // Not the folder the program happened to be started from.
            dialog->setDirectory(QDir::homePath());
            dialog->setFileMode(QFileDialog::AnyFile);
            dialog->setNameFilters(request.nameFilters);
            dialog->setDefaultSuffix(request.defaultSuffix);
            dialog->selectFile(request.proposedName);
            QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                             [chosen = std::move(chosen)](const QString& path) {
                                 if (!path.isEmpty()) {
                                     chosen(path);
                                 }
                             });
            dialog->open();
        };
}

}  // namespace halvoro
