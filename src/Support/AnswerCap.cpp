#include "Support/AnswerCap.h"

namespace halvoro::AnswerCap {

bool appendWithinCap(QString& text, Graphemes::Tally& characters, QStringView token) {
    if (text.size() + token.size() <= kUTF16Units) {
        text += token;
        characters.append(token);
        return false;
    }
    // The last character so far and the token's start, cut as one text: a token never moves
    // a boundary inside that character, so the end is at its start or past its end.
    const QString last = characters.lastCluster();
    const qsizetype room = kUTF16Units - text.size();
    QString joined = last;
    joined += token.left(room + kCutLookahead);
    const qsizetype end = Graphemes::prefixWithinUTF16Units(joined, last.size() + room).size();
    if (end >= last.size()) {
        const QStringView kept = token.left(end - last.size());
        text += kept;
        characters.append(kept);
        return true;
    }
    text.chop(last.size() - end);
    // Once per answer: the count of what is left, and its last character, from the text.
    characters = {};
    characters.append(text);
    return true;
}

}  // namespace halvoro::AnswerCap
