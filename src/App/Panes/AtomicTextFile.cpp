#include "App/Panes/AtomicTextFile.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace halvoro::AtomicTextFile {

bool write(const QString& path, const QString& text) {
    // Only a file is ever replaced: a pipe, a device or a folder at the path stays as it is.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return false;
    }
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
