#include "App/Panes/AtomicTextFile.h"

#include <QSaveFile>

namespace halvoro::AtomicTextFile {

bool write(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace halvoro::AtomicTextFile
