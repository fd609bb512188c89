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

// The cluster count of a text that arrives in pieces (a streamed answer, possibly megabytes),
// kept up to date from the last cluster alone: a piece can merge with that cluster (a
// combining mark, the second half of a flag, a joiner), never with anything before it. A
// cluster that grows past kMaximumContext units (only hostile text makes one) is taken as
// closed, so counting stays linear at the price of a slightly high count.
class Tally {
  public:
    static constexpr qsizetype kMaximumContext = 1024;

    void append(QStringView piece);
    qsizetype count() const { return clusters_; }
    // The text's last cluster, as far as it is kept.
    const QString& lastCluster() const { return last_; }

  private:
    qsizetype clusters_ = 0;
    QString last_;
};

}  // namespace halvoro::Graphemes
