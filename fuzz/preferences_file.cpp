// A preferences file through the store's loading, read back with every accessor. Whatever
// the store kept must read back the same after it has written the file again.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "FuzzInput.h"
#include "Platform/UserDefaults.h"

using namespace halvoro;

namespace {

std::unique_ptr<QTemporaryDir> scratch;

// The keys the file names; the store itself has no way to list them.
QStringList keysIn(const QByteArray& file) {
    return QJsonDocument::fromJson(file).object().value("values").toObject().keys();
}

void readEveryWay(const UserDefaults& defaults, const QString& key) {
    defaults.contains(key);
    defaults.string(key);
    defaults.storedBool(key);
    defaults.data(key);
    defaults.array(key);
    defaults.stringList(key);
    defaults.dictionary(key);
    defaults.boolean(key);
    defaults.integer(key);
    defaults.doubleValue(key);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    // Every run writes the file; on tmpfs its fsync costs nothing.
    const QString shm = QStringLiteral("/dev/shm");
    scratch = QFileInfo(shm).isWritable()
                  ? std::make_unique<QTemporaryDir>(shm + "/halvoro-fuzz-XXXXXX")
                  : std::make_unique<QTemporaryDir>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QDir folder(scratch->path());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        folder.remove(name);
    }
    const QString path = folder.filePath("preferences.json");
    const QByteArray content = fuzz::bytes(data, size);
    {
        QFile file(path);
        fuzz::require(file.open(QIODevice::WriteOnly) && file.write(content) == content.size(),
                      "the scratch file is writable");
    }
    const QStringList keys = keysIn(content);
    const QString marker = QStringLiteral("fuzz.marker");

    std::map<QString, std::optional<QVariant>> kept;
    {
        UserDefaults loaded(path);
        for (const QString& key : keys) {
            readEveryWay(loaded, key);
            kept[key] = loaded.object(key);
        }
        // Makes the store write its whole content.
        loaded.setBool(marker, true);
    }
    UserDefaults reloaded(path);
    for (const auto& [key, value] : kept) {
        if (key != marker) {
            fuzz::require(reloaded.object(key) == value, "a kept value reads back once written");
        }
    }
    return 0;
}
