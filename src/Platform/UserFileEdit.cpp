/*
 * Reads a small file once, through a descriptor opened without following links, and later replaces
 * it by writing a temporary file beside it and renaming that file over the target. open() follows
 * at most one symbolic link and records the content, mode, owner, group and an Identity of what it
 * read. replace() reuses those fields and calls changedSinceRead() just before the rename, so a
 * file changed in the meantime is left untouched. Temporary names are kTemporaryInfix plus six
 * mkostemp letters, which isTemporaryName() and removeLeftovers() recognise so they can clear
 * files that an interrupted replace left behind.
 */
#include "Platform/UserFileEdit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "Support/WriteAll.h"

namespace halvoro {

namespace {

// Builds messages of the form "<what> <path>: <system error text>", with the error text decoded
// from the local 8-bit encoding.
QString reason(const QString& what, const QString& path, int error) {
    return QStringLiteral("%1 %2: %3")
        .arg(what, path, QString::fromLocal8Bit(std::strerror(error)));
}

// Encodes a path into the bytes the file system calls expect, using Qt's file-name encoding.
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

}  // namespace

bool isAbsentOrRegularFile(const QString& path) {
    struct stat status {};
    // stat follows links, so a link counts as regular when the file it names is regular.
    if (::stat(native(path).constData(), &status) != 0) {
        // A folder this account cannot enter hides the file from every reader alike.
        return errno == ENOENT || errno == ENOTDIR || errno == EACCES;
    }
    return S_ISREG(status.st_mode);
}

std::expected<UserFileEdit, QString> UserFileEdit::open(const QString& path, Found found) {
    UserFileEdit edit;
    edit.target_ = path;
    struct stat status {};
    if (::lstat(native(path).constData(), &status) != 0) {
        if (errno == ENOENT) {
            // An absent file is a valid edit: exists_ stays false, read_.present stays false and
            // writable_ keeps its default true, so replace() creates the file.
            return edit;
        }
        return std::unexpected(reason(QStringLiteral("cannot look at"), path, errno));
    }
    // With Found::replaced, a non-regular file or a file with several hard links reads as absent.
    // read_ still records it, so a later changedSinceRead() compares against this exact object and
    // does not treat it as gone.
    if (found == Found::replaced && (!S_ISREG(status.st_mode) || status.st_nlink != 1)) {
        edit.read_ = identityOf(status);
        return edit;
    }
    if (S_ISLNK(status.st_mode)) {
        char link[4096];
        const ssize_t length = ::readlink(native(path).constData(), link, sizeof(link));
        // readlink does not add a terminator, and a result that fills all 4096 bytes may have been
        // cut short, so that case is refused like an error.
        if (length <= 0 || static_cast<size_t>(length) >= sizeof(link)) {
            return std::unexpected(QStringLiteral("cannot read the link %1").arg(path));
        }
        // A relative link names a file beside the link.
        const QString named = QFile::decodeName(QByteArray(link, length));
        edit.target_ = QDir::isAbsolutePath(named)
                           ? named
                           : QDir(QFileInfo(path).absolutePath()).filePath(named);
        // lstat, not stat, so that a link whose target is itself a link is caught below rather
        // than followed a second time.
        if (::lstat(native(edit.target_).constData(), &status) != 0) {
            return std::unexpected(
                reason(QStringLiteral("the link %1 names").arg(path), edit.target_, errno));
        }
        if (S_ISLNK(status.st_mode)) {
            return std::unexpected(
                QStringLiteral("%1 is a link to a link; left as it is").arg(path));
        }
    }
    if (!S_ISREG(status.st_mode)) {
        return std::unexpected(
            QStringLiteral("%1 is not a regular file; left as it is").arg(edit.target_));
    }
    // No following and no blocking: the file may have been swapped since the look above.
    const int fd =
        ::open(native(edit.target_).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::unexpected(reason(QStringLiteral("cannot read"), edit.target_, errno));
    }
    struct stat opened {};
    // The checks run again on the open descriptor, because the path may name a different object
    // than the one lstat saw.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > kMaxBytes) {
        ::close(fd);
        if (found == Found::replaced) {
            // Under Found::replaced, an oversized or non-regular file also reads as absent; its
            // identity is still kept for the change check.
            edit.read_ = identityOf(opened);
            return edit;
        }
        return std::unexpected(
            QStringLiteral("%1 is not a small regular file; left as it is").arg(edit.target_));
    }
    QByteArray content;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        // A read interrupted by a signal is retried and is not reported as a failure.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return std::unexpected(reason(QStringLiteral("cannot read"), edit.target_, error));
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, got);
        // The size was checked before reading, but the file can grow during the read; the limit is
        // checked again on the bytes actually gathered.
        if (content.size() > kMaxBytes) {
            ::close(fd);
            return std::unexpected(
                QStringLiteral("%1 grew while read; left as it is").arg(edit.target_));
        }
    }
    ::close(fd);
    edit.exists_ = true;
    edit.content_ = std::move(content);
    // 07777 keeps the permission bits together with the set-user-id, set-group-id and sticky bits,
    // and drops the file-type bits.
    edit.mode_ = opened.st_mode & 07777;
    edit.owner_ = opened.st_uid;
    edit.group_ = opened.st_gid;
    // Any write bit counts: for example, mode 0444 gives false, and replace() then refuses, even
    // when this account could write the file anyway.
    edit.writable_ = (opened.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    edit.read_ = identityOf(opened);
    return edit;
}

void UserFileEdit::removeLeftovers(const QString& folder, const QString& edited) {
    const QDir dir(folder);
    // Each '?' matches any single character, so every match is checked again with
    // isTemporaryName() for six ASCII letters or digits.
    for (const QString& name : dir.entryList(
             {QStringLiteral("%1%2??????").arg(edited, QLatin1StringView(kTemporaryInfix))},
             QDir::Files | QDir::System | QDir::Hidden)) {
        if (!isTemporaryName(name)) {
            continue;
        }
        // Only what replace() makes: a regular file of this account with no other name.
        const QByteArray path = native(dir.filePath(name));
        struct stat status {};
        if (::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid() && status.st_nlink == 1) {
            ::unlink(path.constData());
        }
    }
}

bool UserFileEdit::isTemporaryName(const QString& name) {
    const qsizetype infix = name.lastIndexOf(QLatin1StringView(kTemporaryInfix));
    // sizeof includes the terminating NUL, hence the -1. For "a.conf.halvoro-Ab12Cd", infix is 6,
    // suffix is 15 and the size is 21, leaving exactly 6 letters.
    const qsizetype suffix = infix + qsizetype(sizeof(kTemporaryInfix)) - 1;
    // infix is -1 when the infix is absent and 0 when the name begins with it; both are rejected,
    // so some edited name must come first.
    if (infix <= 0 || name.size() - suffix != 6) {
        return false;
    }
    // mkostemp's letters.
    return std::all_of(name.begin() + suffix, name.end(), [](QChar c) {
        return c.unicode() < 0x80 && std::isalnum(static_cast<unsigned char>(c.unicode()));
    });
}

std::function<void(const QString&)>& UserFileEdit::beforeReplace() {
    // A single function shared by every edit in the process; an empty hook is skipped.
    static std::function<void(const QString&)> hook;
    return hook;
}

UserFileEdit::Identity UserFileEdit::identityOf(const struct stat& status) {
    return Identity{true,           status.st_dev,         status.st_ino,
                    status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

bool UserFileEdit::changedSinceRead() const {
    struct stat now {};
    if (::lstat(native(target_).constData(), &now) != 0) {
        // If the name is now missing, the file changed only if something was present at the read.
        // If the name was absent then and still is (ENOENT), nothing changed. Any other lstat
        // error counts as a change.
        return read_.present || errno != ENOENT;
    }
    // Device, inode, size and modification time must all match; a rename over the file changes the
    // inode, and a write in place usually changes the size or time.
    return identityOf(now) != read_;
}

std::expected<void, QString> UserFileEdit::replace(const QByteArray& content,
                                                   mode_t newMode) const {
    if (!writable_) {
        return std::unexpected(
            QStringLiteral("%1 has no write permission; left as it is").arg(target_));
    }
    QByteArray temporary = native(target_) + kTemporaryInfix + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return std::unexpected(reason(QStringLiteral("cannot write beside"), target_, errno));
    }
    mode_t mode = mode_;
    if (!exists_) {
        // umask can only be read by setting it, so it is set and then restored at once. For
        // example, newMode 0644 with umask 077 gives 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = newMode & ~mask;
    }
    const auto fail = [&](const QString& what) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.constData());
        return std::unexpected(reason(what, target_, error));
    };
    // The owner too, where this account may give it (an administrator's edit); then the mode,
    // which a change of owner may have cleared bits of.
    if (exists_ && ::fchown(fd, owner_, group_) != 0 && errno != EPERM) {
        return fail(QStringLiteral("cannot set the owner of the new"));
    }
    if (::fchmod(fd, mode) != 0) {
        return fail(QStringLiteral("cannot set the mode of the new"));
    }
    // The data is synced before the rename, so a crash cannot leave the name pointing to an empty
    // or partial file.
    if (!writeAll(fd, content) || ::fsync(fd) != 0) {
        return fail(QStringLiteral("cannot write the new"));
    }
    if (::close(fd) != 0) {
        ::unlink(temporary.constData());
        return std::unexpected(reason(QStringLiteral("cannot write the new"), target_, errno));
    }
    if (beforeReplace()) {
        beforeReplace()(target_);
    }
    // Checked after the hook and as late as possible, so the window in which another writer's save
    // could be lost is only the gap before the rename.
    if (changedSinceRead()) {
        ::unlink(temporary.constData());
        return std::unexpected(
            QStringLiteral("%1 changed while it was edited; left as it is").arg(target_));
    }
    if (::rename(temporary.constData(), native(target_).constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return std::unexpected(reason(QStringLiteral("cannot replace"), target_, error));
    }
    // Syncing the folder makes the rename itself durable; failure to open or sync it is ignored,
    // because the replace has already taken place.
    const int folder =
        ::open(native(QFileInfo(target_).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

}  // namespace halvoro
