/*
 * Loops on write until every byte is out, resuming after short writes and retrying interrupted
 * calls.
 */
#include "Support/WriteAll.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace halvoro {

bool writeAll(int fd, const QByteArray& data) {
    const char* next = data.constData();
    auto left = static_cast<std::size_t>(data.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        // An interrupted call wrote nothing, so retry from the same position.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A zero return also counts as failure; otherwise the loop would repeat forever with
        // nothing left moving.
        if (written <= 0) {
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace halvoro
