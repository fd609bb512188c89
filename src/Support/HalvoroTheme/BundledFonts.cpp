#include "Support/HalvoroTheme/BundledFonts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QResource>
#include <QSaveFile>

namespace halvoro::BundledFonts {

namespace {

const QString kResourceFolder = QStringLiteral(":/halvoro/fonts");

// The faces are stored uncompressed (see the resource list), so the font database reads
// them where they lie rather than from a heap copy.
QByteArray inPlace(const QResource& resource) {
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       static_cast<qsizetype>(resource.size()));
    }
    return resource.uncompressedData();
}

// A copy written by an earlier start of this build: same size and the resource's time.
bool isCurrentCopy(const QFileInfo& file, const QResource& resource) {
    if (!file.isFile() || file.size() != resource.size()) {
        return false;
    }
    const QDateTime built = resource.lastModified();
    return !built.isValid() || file.lastModified() == built;
}

bool writeCopy(const QString& path, const QResource& resource) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray data = inPlace(resource);
    if (file.write(data) != data.size() || !file.commit()) {
        return false;
    }
    const QDateTime built = resource.lastModified();
    if (!built.isValid()) {
        return true;
    }
    QFile written(path);
    return written.open(QIODevice::ReadOnly) &&
           written.setFileTime(built, QFileDevice::FileModificationTime);
}

bool addFromFile(const QString& folder, const QString& name, const QResource& resource) {
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return false;
    }
    const QString path = QDir(folder).filePath(name);
    if (!isCurrentCopy(QFileInfo(path), resource) && !writeCopy(path, resource)) {
        return false;
    }
    return QFontDatabase::addApplicationFont(path) >= 0;
}

}  // namespace

int add(const QString& cacheFolder) {
    int added = 0;
    const QDir fonts(kResourceFolder);
    for (const QString& name : fonts.entryList({QStringLiteral("*.otf")}, QDir::Files)) {
        const QResource resource(fonts.filePath(name));
        if (!resource.isValid()) {
            continue;
        }
        if (addFromFile(cacheFolder, name, resource) ||
            QFontDatabase::addApplicationFontFromData(inPlace(resource)) >= 0) {
            ++added;
        }
    }
    return added;
}

}  // namespace halvoro::BundledFonts
