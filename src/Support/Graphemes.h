#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace halvoro::Graphemes {

// Extended grapheme clusters ("user-perceived characters") from ICU. Offsets are
// UTF-16 indices into the text; the two units are never mixed by callers.

// Cluster boundaries including 0 and text.size(); a single 0 for empty text.
std::vector<qsizetype> boundaries(QStringView text);
qsizetype count(QStringView text);
// Whether `offset` (a UTF-16 index, 0 to text.size()) falls between two clusters.
bool isBoundary(QStringView text, qsizetype offset);
std::vector<QString> split(QStringView text);
// The first `maxClusters` clusters of `text`.
QString prefix(QStringView text, qsizetype maxClusters);
// The longest prefix of at most `maxUnits` UTF-16 units that ends on a cluster boundary.
QString prefixWithinUTF16Units(QStringView text, qsizetype maxUnits);

}  // namespace halvoro::Graphemes
