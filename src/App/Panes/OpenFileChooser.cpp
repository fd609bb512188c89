/*
 * Returns the real OpenFileChooser: a lambda that opens a file dialog without blocking and hands
 * the chosen path to the callback.
 */
#include "App/Panes/OpenFileChooser.h"

#include <QDir>
#include <QFileDialog>

namespace halvoro {

OpenFileChooser systemOpenFileChooser() {
    return
        [](QWidget* parent, const QStringList& nameFilters, std::function<void(QString)> chosen) {
            // The dialog deletes itself when closed, and open() returns at once. The connection's
            // context is the dialog, so it ends with it, and an empty path never reaches chosen.
            auto* dialog = new QFileDialog(parent);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            // Not the folder the program happened to be started from.
            dialog->setDirectory(QDir::homePath());
            dialog->setFileMode(QFileDialog::ExistingFile);
            dialog->setNameFilters(nameFilters);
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
