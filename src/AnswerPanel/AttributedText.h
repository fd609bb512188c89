#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>

namespace halvoro {

// Text with character formats over ranges of it; what a view lays out. Ranges are in
// UTF-16 units, sorted and never overlapping; text outside every range takes the view's
// default font and colour.
struct AttributedText {
    QString text;
    QList<QTextLayout::FormatRange> formats;
};

}  // namespace halvoro
