#pragma once

#include <QtGlobal>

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

// Whether `c` is a separator `cut` may have inserted or put in a space's place.
inline bool isCut(QChar c) {
    return c == QChar::ParagraphSeparator;
}

}  // namespace halvoro::ParagraphCuts
