#pragma once

#include <QString>
#include <expected>

namespace halvoro {

// A folder of the program's own under a folder of the user's (the cache folder), open.
class OwnFolder {
  public:
    // Opens `relative` under `root`, making each missing level (mode 0700), one level at a
    // time and never following a link below `root`: a link at one of our names may lead to
    // a folder of the user's, which is never written into. `root` itself is the user's and
    // may be a link. Each level must be this account's (`checkOurs`). Fails naming the link,
    // the other owner (or the error) at the first level that is not a folder of its own.
    static std::expected<OwnFolder, QString> open(const QString& root, const QString& relative);

    // Whether the file or folder open at `fd` (named `path` in the failure) is this account's
    // own: it owns it, and no other account may write to it. Write access for others is taken
    // away (it is ours to change); another owner's file is refused, never used.
    static std::expected<void, QString> checkOurs(int fd, const QString& path);

    OwnFolder(OwnFolder&& other) noexcept;
    OwnFolder& operator=(OwnFolder&& other) noexcept;
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;
    ~OwnFolder();

    int descriptor() const { return fd_; }
    // A path that reaches this very folder while it is open, whatever is later moved or
    // linked at its names ("/proc/self/fd/<n>"); for this process only.
    QString anchoredPath() const;

  private:
    explicit OwnFolder(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace halvoro
