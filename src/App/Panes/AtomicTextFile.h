#pragma once

#include <QString>

// Writes of the panes' export files. Blocking: call it off the main thread.
namespace halvoro::AtomicTextFile {

// Replaces `path` with `text` in UTF-8, all at once or not at all. Writes only to a new
// path or over a regular file (or a link to one); anything else at the path is refused.
bool write(const QString& path, const QString& text);

}  // namespace halvoro::AtomicTextFile
