#pragma once

#include <QByteArray>

namespace halvoro {

// Writes all of `data` to the descriptor, continuing short and interrupted writes; false on
// any other failure (a full disk among them).
bool writeAll(int fd, const QByteArray& data);

}  // namespace halvoro
