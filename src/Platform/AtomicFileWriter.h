#pragma once

#include <QByteArray>
#include <QString>
#include <expected>
#include <functional>

#include <sys/types.h>

namespace halvoro {

// Replaces a file's content in one step: the bytes go to a new file beside it, every
// write is checked (short writes are continued, a full disk or an I/O error fails),
// the new file is synced, then renamed over the old one and the folder is synced. On any
// failure the old file stays as it was and the new one is removed.
//
// The system calls are injectable so that tests can make the disk fail.
class AtomicFileWriter {
  public:
    struct SystemCalls {
        std::function<ssize_t(int fd, const void* data, size_t size)> write;
        std::function<int(int fd)> fsync;
        std::function<int(const char* from, const char* to)> rename;
    };

    static SystemCalls posix();

    explicit AtomicFileWriter(SystemCalls calls = posix());

    // The file is created with owner-only access; when `path` is a symbolic link, the file
    // it points to is replaced. Errors describe the failing step and the system's reason.
    std::expected<void, QString> write(const QString& path, const QByteArray& content) const;

    // Moves `from` to `to` through the same rename call as `write`.
    std::expected<void, QString> move(const QString& from, const QString& to) const;

  private:
    SystemCalls calls_;
};

}  // namespace halvoro
