#pragma once

#include <QByteArray>
#include <QString>
#include <expected>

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

    // Opens `path` for an edit: its content (empty when the file does not exist yet).
    // Fails for a link to a link, a file that is not regular, or one too large.
    static std::expected<UserFileEdit, QString> open(const QString& path);

    bool exists() const { return exists_; }
    const QByteArray& content() const { return content_; }
    // The file that is replaced: `path`, or the file its link names.
    const QString& target() const { return target_; }

    // Replaces the file (fails when its mode has no write bit) with `content` in one step (a new
    // file beside it, synced, renamed over it), with the old file's mode; a new file gets
    // `newMode`, less the umask.
    std::expected<void, QString> replace(const QByteArray& content, mode_t newMode = 0644) const;

  private:
    UserFileEdit() = default;

    QString target_;
    QByteArray content_;
    bool exists_ = false;
    bool writable_ = true;
    mode_t mode_ = 0;
    uid_t owner_ = 0;
    gid_t group_ = 0;
};

// Whether `path` is absent or a regular file, links followed: anything else (a FIFO, a
// device, a folder) would block or flood a reader that opens it.
bool isAbsentOrRegularFile(const QString& path);

}  // namespace halvoro
