#include "Support/HalvoroTheme/BundledFonts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QResource>
#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "Support/Log.h"
#include "Support/OwnFolder.h"
#include "Support/WriteAll.h"

namespace halvoro::BundledFonts {

namespace {

const QString kResourceFolder = QStringLiteral(":/halvoro/fonts");
// A temporary file this old is no start's write in progress.
constexpr qint64 kLeftoverAgeSecs = 60;

// The faces are stored uncompressed (see the resource list), so the font database reads
// them where they lie rather than from a heap copy.
QByteArray inPlace(const QResource& resource) {
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       static_cast<qsizetype>(resource.size()));
    }
    return resource.uncompressedData();
}

// One descriptor per copy, open for the life of the process: the font database names each
// face by its descriptor's path, so a face opened late (a weight first drawn hours after
// the start) is read from the file this start checked or wrote, even once a cache cleaner
// deleted or replaced the name.
std::vector<int>& keptCopies() {
    static std::vector<int> descriptors;
    return descriptors;
}

class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// A copy written by an earlier start of this build: a regular file of this account with no
// other name, the resource's size and the resource's time. Anything else (a link, a FIFO, a
// device, a file linked from elsewhere) is not read as a face and is replaced, never written.
bool isCurrentCopy(int fd, const QResource& resource) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
        status.st_nlink != 1 || status.st_size != resource.size()) {
        return false;
    }
    const QDateTime built = resource.lastModified();
    return !built.isValid() || status.st_mtim.tv_sec == built.toSecsSinceEpoch();
}

// A new file beside the name, renamed over it: whatever stood at the name (a link above
// all) is replaced, never written through. The descriptor of the new file, or -1.
int writeCopy(const QString& path, const QResource& resource) {
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        return -1;
    }
    const QDateTime built = resource.lastModified();
    const timespec times[2] = {
        {0, UTIME_OMIT},
        {built.isValid() ? built.toSecsSinceEpoch() : 0, built.isValid() ? 0 : UTIME_OMIT}};
    if (!writeAll(fd.get(), inPlace(resource)) || ::futimens(fd.get(), times) != 0 ||
        ::fsync(fd.get()) != 0 ||
        ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(temporary.constData());
        return -1;
    }
    // Kept read-only from here on.
    return ::open(QStringLiteral("/proc/self/fd/%1").arg(fd.get()).toLatin1().constData(),
                  O_RDONLY | O_CLOEXEC);
}

// Temporary files ("<face>.XXXXXX", "LICENSE.XXXXXX") that a write cut short by a quit or a crash
// left behind. Only names are removed; a link is not followed.
void removeLeftovers(const QDir& folder) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString& name :
         folder.entryList({QStringLiteral("*.otf.??????"), QStringLiteral("LICENSE.??????")},
                          QDir::Files | QDir::System | QDir::Hidden)) {
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat status {};
        if (::lstat(path.constData(), &status) == 0 &&
            now - status.st_ctim.tv_sec > kLeftoverAgeSecs) {
            ::unlink(path.constData());
        }
    }
}

// A descriptor on a good copy of the face in `folder`, checked or written now; -1 when none.
int openCopy(const QString& folder, const QString& name, const QResource& resource) {
    const QString path = QDir(folder).filePath(name);
    Descriptor existing(::open(QFile::encodeName(path).constData(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (existing.get() >= 0 && isCurrentCopy(existing.get(), resource)) {
        return existing.release();
    }
    return writeCopy(path, resource);
}

bool addFromFile(const QString& folder, const QString& name, const QResource& resource) {
    Descriptor fd(openCopy(folder, name, resource));
    if (fd.get() < 0 ||
        QFontDatabase::addApplicationFont(QStringLiteral("/proc/self/fd/%1").arg(fd.get())) < 0) {
        return false;
    }
    keptCopies().push_back(fd.release());
    return true;
}

}  // namespace

int add(const QString& cacheRoot, const QString& folder) {
    std::optional<OwnFolder> own;
    if (!cacheRoot.isEmpty()) {
        if (auto opened = OwnFolder::open(cacheRoot, folder)) {
            own.emplace(std::move(*opened));
        } else {
            qCWarning(Log::app()).noquote()
                << QStringLiteral(
                       "fonts: no copies kept (%1); the faces are read from the "
                       "program")
                       .arg(Log::escaped(opened.error()));
        }
    }
    // Every name below is reached through the folder opened above, never through a link
    // put at one of its names since.
    const bool cached = own.has_value();
    const QString cacheFolder = cached ? own->anchoredPath() : QString();
    if (cached) {
        removeLeftovers(QDir(cacheFolder));
    }
    int added = 0;
    const QDir fonts(kResourceFolder);
    // The faces' licence travels with every copy of them, as it asks.
    const QResource licence(fonts.filePath(QStringLiteral("LICENSE")));
    if (cached && licence.isValid()) {
        Descriptor(openCopy(cacheFolder, QStringLiteral("LICENSE"), licence));
    }
    for (const QString& name : fonts.entryList({QStringLiteral("*.otf")}, QDir::Files)) {
        const QResource resource(fonts.filePath(name));
        if (!resource.isValid()) {
            continue;
        }
        if ((cached && addFromFile(cacheFolder, name, resource)) ||
            QFontDatabase::addApplicationFontFromData(inPlace(resource)) >= 0) {
            ++added;
        }
    }
    return added;
}

}  // namespace halvoro::BundledFonts
