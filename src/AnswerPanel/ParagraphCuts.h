#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <vector>

#include "AnswerPanel/AttributedText.h"

namespace halvoro::ParagraphCuts {

// A text view lays out a paragraph only as a whole: one of a megabyte holds its thread for
// seconds. This cuts every paragraph (a run between U+000A) longer than `limit` UTF-16
// units into pieces of at most `limit`, each ending in a paragraph separator (U+2029): at
// the last line-break opportunity within the limit, else at the last grapheme boundary
// (a long word, a run of CJK without break marks), else, inside a single cluster longer
// than the limit, at the last code point boundary. A cut after a space takes the space's
// place; any other cut inserts the separator, and the formats after it move along.
// Any thread.
AttributedText cut(AttributedText text, qsizetype limit);

// One separator `cut` put in: where it is in the cut text, and whether it took a space's place.
struct Cut {
    qsizetype position;
    bool replacedSpace;
    bool operator==(const Cut&) const = default;
};

// The cut text and its cuts, in order.
struct CutText {
    AttributedText text;
    std::vector<Cut> cuts;
};
CutText cutAndList(AttributedText text, qsizetype limit);

// `part`, the cut text's characters from `start` on, as it was before the cuts in `cuts`:
// each inserted separator gone, each replaced space back. Other paragraph separators stay.
QString uncut(QStringView part, qsizetype start, const std::vector<Cut>& cuts);

// Whether `c` is a separator `cut` may have inserted or put in a space's place.
inline bool isCut(QChar c) {
    return c == QChar::ParagraphSeparator;
}

}  // namespace halvoro::ParagraphCuts
