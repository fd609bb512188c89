#pragma once

#include <QByteArray>

namespace halvoro {

// Sets one default application in the bytes of a mimeapps.list, touching nothing else:
// the bytes are never decoded (a comment in another encoding stays as it was), each line
// keeps its own ending (CRLF stays CRLF), and a group header or key is recognised with
// the spaces around it, as the desktop reads them.
namespace MimeappsEditor {

// `current` with "<mimeType>=<desktopID>;" in its "[Default Applications]" group: the
// type's line there is replaced, or the line is added under the group's header, or the
// group is added at the end.
QByteArray withDefault(const QByteArray& current, const QByteArray& mimeType,
                       const QByteArray& desktopID);

}  // namespace MimeappsEditor

}  // namespace halvoro
