#pragma once

#include <QByteArray>
#include <QString>
#include <expected>
#include <functional>

#include <sys/stat.h>
#include <sys/types.h>

namespace halvoro {

// Edits a small file of the user's (a desktop configuration file) without disturbing it:
// the bytes are read and written back as they are, the file keeps its mode, a symbolic
// link is followed once (the link stays; a link to a link is refused), and only a regular
// file is read or replaced, so a FIFO or a device never blocks or floods the reader.
// A file whose mode has no write bit is the user's "leave this alone": it is not replaced,
// even by an account the system would let write it.
class UserFileEdit {
  public:
    // Larger files are not desktop configuration; refusing them bounds the read.
    static constexpr qsizetype kMaxBytes = 1024 * 1024;

    // What is done with a link, or anything else but a regular file of one name, at the path.
    enum class Found {
        // The user's file: a link is followed once; anything else is refused.
        followOnce,
        // A file of the program's own: anything at the name but a regular file with no other
        // name reads as absent and is replaced by the new file, never written through.
        replaced,
    };

    // Opens `path` for an edit: its content (empty when the file does not exist yet).
    // Fails for a link to a link, a file that is not regular, or one too large.
    static std::expected<UserFileEdit, QString> open(const QString& path,
                                                     Found found = Found::followOnce);

    bool exists() const { return exists_; }
    const QByteArray& content() const { return content_; }
    // The file that is replaced: `path`, or the file its link names.
    const QString& target() const { return target_; }

    // Replaces the file (fails when its mode has no write bit) with `content` in one step (a new
    // file beside it, synced, renamed over it), with the old file's mode; a new file gets
    // `newMode`, less the umask.
    // Nothing is replaced when the file at the name is no longer the one read (another
    // inode, size or time: the user saved an edit meanwhile); `changedSinceRead()` then tells
    // the caller to open it again.
    std::expected<void, QString> replace(const QByteArray& content, mode_t newMode = 0644) const;
    bool changedSinceRead() const;

    // The new file is written beside the old one as "<name>.halvoro-XXXXXX" until renamed.
    static constexpr char kTemporaryInfix[] = ".halvoro-";
    // Removes from `folder` the new files a replace of a file named `edited` (a wildcard) cut
    // short (a quit, a crash) left behind: only a regular file of this account, with no other
    // name, named "<edited>.halvoro-XXXXXX". Only names are removed; a link is not followed.
    static void removeLeftovers(const QString& folder, const QString& edited);
    // Whether `name` has the form of the new file's name.
    static bool isTemporaryName(const QString& name);

    // Called between the read and the rename of every replace; tests change the file there.
    static std::function<void(const QString& target)>& beforeReplace();

  private:
    // What stood at the name when it was read.
    struct Identity {
        bool present = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        time_t seconds = 0;
        long nanoseconds = 0;
        bool operator==(const Identity&) const = default;
    };

    UserFileEdit() = default;
    static Identity identityOf(const struct stat& status);

    QString target_;
    QByteArray content_;
    bool exists_ = false;
    bool writable_ = true;
    mode_t mode_ = 0;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    Identity read_;
};

// Whether `path` is absent (or behind a folder this account cannot enter) or a regular file,
// links followed: anything else (a FIFO, a device, a folder) would block or flood a reader
// that opens it.
bool isAbsentOrRegularFile(const QString& path);

}  // namespace halvoro
