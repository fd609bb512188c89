#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "Support/Graphemes.h"

namespace halvoro::AnswerCap {

// The most of one backend answer (a cleaned text, an edit, a translation or an answer to
// show) that any part of the app keeps, in UTF-16 units. Far above any real answer (a long
// one is some 20 K characters), and low enough that keeping, laying out or inserting it
// costs a fraction of a second and tens of megabytes.
inline constexpr qsizetype kUTF16Units = 256 * 1024;

// How far past the cap a cut looks to tell whether a character ends there.
inline constexpr qsizetype kCutLookahead = 64;

// Adds `token` to an answer's kept `text`, whose characters `characters` counts, and says
// whether the answer is now cut. Up to the cap the token is kept whole; the one that goes
// past it keeps whole characters up to it, and the caller takes nothing after. A token that
// ended at the cap, or just short of it, may have left a character unfinished there (the
// first half of a surrogate pair or of a flag, a letter whose accent is still to come): when
// this token goes on with it, the character does not fit, and what of it was kept goes too.
bool appendWithinCap(QString& text, Graphemes::Tally& characters, QStringView token);

}  // namespace halvoro::AnswerCap
