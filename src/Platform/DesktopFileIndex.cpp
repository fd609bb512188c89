/*
 * Keeps one index of desktop files per process. Each lookup, under the mutex, compares the
 * applications folders and the stored times of every folder and subfolder with the last read, and
 * rebuilds on any difference. It then matches the window class against file names directly in a
 * folder, then against StartupWMClass values parsed from the files.
 */
#include "Platform/DesktopFileIndex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace halvoro {

namespace {

std::optional<QString> readStartupWMClass(const QString& path) {
    // A file swapped for a FIFO after the folder was listed would block the read for good.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd < 0) {
        return std::nullopt;
    }
    QFile file;
    // Once QFile opens the descriptor it closes it itself; on an earlier failure it is closed
    // here.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Keys count only inside the [Desktop Entry] group; any later group header ends it.
            inEntry = line == QLatin1String("[Desktop Entry]");
        } else if (inEntry && line.startsWith(QLatin1String("StartupWMClass="))) {
            // Skips the 15 characters of the key, so "StartupWMClass= Foo" gives "Foo".
            return line.mid(15).trimmed();
        }
    }
    return std::nullopt;
}

}  // namespace

DesktopFileIndex& DesktopFileIndex::instance() {
    static DesktopFileIndex index;
    return index;
}

void DesktopFileIndex::refreshIfChanged() {
    const QStringList folders =
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // A folder changed just before the last read may change again within its timestamp's
    // resolution unseen: such an index is read again until the folders have been quiet.
    bool changed = folders != folders_ || stamps_.empty() || builtAt_ < lastChange_.addSecs(2);
    // For a folder stamped at time T and an index built at T+1s, every lookup rebuilds until a
    // build lands at T+2s or later. After that, only a changed folder time triggers one.
    for (std::size_t i = 0; !changed && i < stamps_.size(); ++i) {
        changed = QFileInfo(stamps_[i].first).lastModified() != stamps_[i].second;
    }
    if (changed) {
        rebuild(folders);
    }
}

void DesktopFileIndex::rebuild(const QStringList& folders) {
    folders_ = folders;
    builtAt_ = QDateTime::currentDateTimeUtc();
    lastChange_ = QDateTime();
    stamps_.clear();
    index_.clear();
    wmClasses_.clear();
    for (const QString& path : folders) {
        // A folder that does not exist yet is watched through its time too (invalid).
        stamps_.emplace_back(path, QFileInfo(path).lastModified());
        Folder folder{path, {}};
        QDirIterator dirs(path, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (dirs.hasNext()) {
            const QString sub = dirs.next();
            stamps_.emplace_back(sub, QFileInfo(sub).lastModified());
        }
        QDirIterator it(path, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QString id = QDir(path).relativeFilePath(file);
            // Drops ".desktop", 8 characters, from the path relative to the folder:
            // "sub/app.desktop" gives "sub/app", and later "sub-app".
            id.chop(8);
            if (!id.contains(QLatin1Char('/'))) {
                folder.topLevelIDs.insert(id);
            }
            const auto wmClass = readStartupWMClass(file);
            if (wmClass && !wmClass->isEmpty()) {
                wmClasses_.emplace_back(*wmClass, id.replace(QLatin1Char('/'), QLatin1Char('-')));
            }
        }
        index_.push_back(std::move(folder));
    }
    for (const auto& [folder, stamp] : stamps_) {
        if (stamp.isValid() && (!lastChange_.isValid() || stamp > lastChange_)) {
            lastChange_ = stamp.toUTC();
        }
    }
}

std::optional<QString> DesktopFileIndex::idForWindowClass(const QString& instance,
                                                          const QString& name) {
    QStringList candidates;
    // Name comes before instance, and each before its lower case; empties and duplicates are
    // skipped. Name "Foo" with instance "foo" gives "Foo", "foo".
    for (const QString& c : {name, instance, name.toLower(), instance.toLower()}) {
        if (!c.isEmpty() && !candidates.contains(c)) {
            candidates << c;
        }
    }
    // The lock covers both refresh and lookup, because a rebuild replaces every member the lookup
    // reads.
    std::lock_guard lock(mutex_);
    refreshIfChanged();
    // A file named after the class is the common case.
    for (const Folder& folder : index_) {
        for (const QString& candidate : candidates) {
            if (folder.topLevelIDs.contains(candidate)) {
                return candidate;
            }
        }
    }
    for (const auto& [wmClass, id] : wmClasses_) {
        // An exact, case-sensitive match; the first file read wins.
        if (wmClass == name || wmClass == instance) {
            return id;
        }
    }
    return std::nullopt;
}

}  // namespace halvoro
