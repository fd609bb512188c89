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

// Keeps the resource's file in `folder`, written again when missing or different. A link
// standing there is left alone: a safe write would go through it to its target.
bool keepCopy(const QString& folder, const QString& name, const QResource& resource) {
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return false;
    }
    const QString path = QDir(folder).filePath(name);
    const QFileInfo file(path);
    if (file.isSymLink()) {
        return false;
    }
    return isCurrentCopy(file, resource) || writeCopy(path, resource);
}

bool addFromFile(const QString& folder, const QString& name, const QResource& resource) {
    return keepCopy(folder, name, resource) &&
           QFontDatabase::addApplicationFont(QDir(folder).filePath(name)) >= 0;
}

}  // namespace

int add(const QString& cacheFolder) {
    int added = 0;
    const QDir fonts(kResourceFolder);
    // The faces' licence travels with every copy of them, as it asks.
    const QResource licence(fonts.filePath(QStringLiteral("LICENSE")));
    if (!cacheFolder.isEmpty() && licence.isValid()) {
        keepCopy(cacheFolder, QStringLiteral("LICENSE"), licence);
    }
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
