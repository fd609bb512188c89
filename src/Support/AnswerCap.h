#pragma once

#include <QtGlobal>

namespace halvoro::AnswerCap {

// The most of one backend answer (a cleaned text, an edit, a translation or an answer to
// show) that any part of the app keeps, in UTF-16 units. Far above any real answer (a long
// one is some 20 K characters), and low enough that keeping, laying out or inserting it
// costs a fraction of a second and tens of megabytes.
inline constexpr qsizetype kUTF16Units = 256 * 1024;

}  // namespace halvoro::AnswerCap
