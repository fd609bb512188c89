/*
 * Tells which copy of the AT-SPI library a process runs with, by reading its /proc memory map, so
 * a test can check that it runs against the build named in the environment.
 */
#include "AccessibilityLibraryCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace halvoro::test {

std::optional<QString> accessibilityLibraryUnderTest() {
    const QString dir = qEnvironmentVariable("HALVORO_ATSPI_LIBRARY_DIR");
    return dir.isEmpty() ? std::nullopt : std::optional(dir);
}

QString accessibilityLibraryMismatch(qint64 pid, const QString& who, const QString& dir,
                                     bool required) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (pid <= 0 || !maps.open(QIODevice::ReadOnly)) {
        return who + " (pid " + QString::number(pid) + ") has no readable memory map";
    }
    const QString wanted = QFileInfo(dir).canonicalFilePath();
    QStringList loaded;
    // A maps line ends with the file path, which starts at its first '/'; for example, "… 08:01
    // 1234 /usr/lib/libatspi.so.0" yields "/usr/lib/libatspi.so.0". Lines without a path are
    // skipped, and a library mapped in several segments is listed once.
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0) {
            continue;
        }
        const QString file = QString::fromLocal8Bit(line.mid(slash));
        if (QFileInfo(file).fileName().startsWith("libatspi.so") && !loaded.contains(file)) {
            loaded << file;
        }
    }
    if (loaded.isEmpty()) {
        return required ? who + " loaded no accessibility library" : QString();
    }
    for (const QString& file : loaded) {
        // Every mapped copy must sit in the wanted folder; when dir does not exist, its canonical
        // path is empty and any loaded copy counts as a mismatch.
        if (wanted.isEmpty() || QFileInfo(file).canonicalPath() != wanted) {
            return who + " loaded " + loaded.join(", ") + " instead of the copy in " + dir;
        }
    }
    return {};
}

}  // namespace halvoro::test
