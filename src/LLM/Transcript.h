#pragma once

#include <QString>
#include <QStringList>

namespace halvoro::Transcript {

// Final recognition segments joined with no separator, trimmed at both ends.
QString join(const QStringList& segments);

}  // namespace halvoro::Transcript
