/*
 * Writes a file's new content through a temporary file beside it. Only after a full write, sync
 * and close is that file renamed over the target. `TemporaryFile` owns the temporary's descriptor
 * and name, so every early return closes and removes it. Once the rename succeeds, it is released
 * so the destructor does not delete the new file. The write, fsync and rename steps go through the
 * injected `SystemCalls`. Creating the folder and the temporary file, closing, and opening the
 * folder always use the system directly.
 */
#include "Platform/AtomicFileWriter.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace halvoro {

namespace {

// Example: step "fsync" with ENOSPC gives "fsync failed: " followed by the system's text for that
// code.
QString systemError(const char* step, int error) {
    return QStringLiteral("%1 failed: %2")
        .arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(error)));
}

// Closes the descriptor and removes the file unless released.
class TemporaryFile {
  public:
    TemporaryFile(int fd, QByteArray path) : fd_(fd), path_(std::move(path)) {}
    ~TemporaryFile() {
        closeFd();
        if (!path_.isEmpty()) {
            ::unlink(path_.constData());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    const QByteArray& path() const { return path_; }
    // Returns 0 when the descriptor is already closed. The destructor can then run after an
    // explicit close without closing a descriptor number that may have been reused.
    int closeFd() {
        if (fd_ < 0) {
            return 0;
        }
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }
    // After the rename, the path names nothing of ours, so it must not be unlinked.
    void release() { path_.clear(); }

  private:
    int fd_;
    QByteArray path_;
};

}  // namespace

AtomicFileWriter::SystemCalls AtomicFileWriter::posix() {
    return SystemCalls{
        [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fsync(fd); },
        [](const char* from, const char* to) { return std::rename(from, to); },
    };
}

AtomicFileWriter::AtomicFileWriter(SystemCalls calls) : calls_(std::move(calls)) {}

std::expected<void, QString> AtomicFileWriter::write(const QString& requestedPath,
                                                     const QByteArray& content) const {
    // A link (a file kept with the user's other settings) stays a link: its target is
    // replaced.
    const QFileInfo requested(requestedPath);
    const QString path = requested.isSymLink() ? requested.symLinkTarget() : requestedPath;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        return std::unexpected(QStringLiteral("creating folder %1 failed").arg(folder));
    }
    // mkostemp replaces the six X's in place, so `pattern` then holds the created name. Placing it
    // in the target's folder keeps the rename on one filesystem.
    QByteArray pattern = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        return std::unexpected(systemError("creating the new file", errno));
    }
    TemporaryFile file(fd, pattern);

    const char* data = content.constData();
    size_t left = static_cast<size_t>(content.size());
    // Example: for 10000 bytes, a write of 4096 leaves 5904 to go from the advanced pointer. EINTR
    // retries. A zero-byte write is reported as a full disk instead of looping forever.
    while (left > 0) {
        const ssize_t written = calls_.write(file.fd(), data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(systemError("write", errno));
        }
        if (written == 0) {
            return std::unexpected(systemError("write", ENOSPC));
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    // The content must be on disk before the name points to it, or a crash could leave the target
    // empty.
    if (calls_.fsync(file.fd()) != 0) {
        return std::unexpected(systemError("fsync", errno));
    }
    // A failing close also fails the write, while the temporary file still exists and is removed.
    if (file.closeFd() != 0) {
        return std::unexpected(systemError("close", errno));
    }
    if (calls_.rename(file.path().constData(), QFile::encodeName(path).constData()) != 0) {
        return std::unexpected(systemError("rename", errno));
    }
    file.release();
    // The rename itself must survive a crash too.
    const int dir =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort only: the content is already in place, so failing to open or sync the folder
    // does not fail the write.
    if (dir >= 0) {
        calls_.fsync(dir);
        ::close(dir);
    }
    return {};
}

// A bare rename: nothing is synced and no temporary file is involved.
std::expected<void, QString> AtomicFileWriter::move(const QString& from, const QString& to) const {
    if (calls_.rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) !=
        0) {
        return std::unexpected(systemError("rename", errno));
    }
    return {};
}

}  // namespace halvoro
