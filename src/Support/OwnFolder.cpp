/*
 * Opens a folder path below a root one name at a time. A directory descriptor is held at each
 * step, so each later name resolves against the folder just checked. Each folder is created with
 * mode 0700, subject to the umask, and a name that is a link is refused. Each opened folder must
 * belong to the effective user and loses its group and other write bits. The resulting OwnFolder
 * owns its descriptor and closes it on destruction.
 */
#include "Support/OwnFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <utility>

namespace halvoro {

namespace {

QString failure(const QString& path, int error) {
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

}  // namespace

std::expected<OwnFolder, QString> OwnFolder::open(const QString& root, const QString& relative) {
    // The root is made by path and may pass through links; only the names in relative get the
    // descriptor-based checks.
    if (root.isEmpty() || !QDir().mkpath(root)) {
        return std::unexpected(QStringLiteral("cannot make %1").arg(root));
    }
    OwnFolder folder(
        ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd_ < 0) {
        return std::unexpected(failure(root, errno));
    }
    QString path = root;
    // Empty pieces are skipped, so "a//b/" makes just a and b. An empty relative returns the
    // root's descriptor.
    for (const QString& name : relative.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + name;
        const QByteArray native = QFile::encodeName(name);
        // EEXIST is accepted, since the existing entry must still open as a directory below.
        if (::mkdirat(folder.fd_, native.constData(), 0700) != 0 && errno != EEXIST) {
            return std::unexpected(failure(path, errno));
        }
        // O_NOFOLLOW makes the open fail on a link instead of following it.
        const int next = ::openat(folder.fd_, native.constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            // errno is saved before fstatat can overwrite it.
            const int error = errno;
            struct stat status {};
            // This only picks the message for a link; any other failure reports the open's own
            // error.
            if (::fstatat(folder.fd_, native.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(status.st_mode)) {
                return std::unexpected(
                    QStringLiteral("%1 is a link; it is not followed").arg(path));
            }
            return std::unexpected(failure(path, error));
        }
        // Move assignment closes the parent's descriptor once the child's is held.
        folder = OwnFolder(next);
        if (const auto ours = checkOurs(folder.fd_, path); !ours) {
            return std::unexpected(ours.error());
        }
    }
    return folder;
}

std::expected<void, QString> OwnFolder::checkOurs(int fd, const QString& path) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return std::unexpected(failure(path, errno));
    }
    if (status.st_uid != ::geteuid()) {
        return std::unexpected(
            QStringLiteral("%1 belongs to another account (uid %2); it is not used")
                .arg(path)
                .arg(status.st_uid));
    }
    constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;
    if ((status.st_mode & kOthersWrite) != 0 &&
        ::fchmod(fd, status.st_mode & ~kOthersWrite & 07777) != 0) {
        return std::unexpected(failure(path, errno));
    }
    return {};
}

OwnFolder::OwnFolder(OwnFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OwnFolder& OwnFolder::operator=(OwnFolder&& other) noexcept {
    if (this != &other) {
        // The descriptor already held is closed before the other one is taken, so it does not
        // leak.
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

OwnFolder::~OwnFolder() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// The path names this descriptor only while this object holds it, and only where /proc is mounted.
QString OwnFolder::anchoredPath() const {
    return QStringLiteral("/proc/self/fd/%1").arg(fd_);
}

}  // namespace halvoro
