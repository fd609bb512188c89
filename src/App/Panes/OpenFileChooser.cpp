#include "App/Panes/OpenFileChooser.h"

#include <QFileDialog>

namespace halvoro {

OpenFileChooser systemOpenFileChooser() {
    return
        [](QWidget* parent, const QStringList& nameFilters, std::function<void(QString)> chosen) {
            auto* dialog = new QFileDialog(parent);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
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
