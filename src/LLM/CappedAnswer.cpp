#include "LLM/CappedAnswer.h"

#include <QCoreApplication>

namespace halvoro {

namespace {

// How far past the cap a cut looks to tell whether a character ends there.
constexpr qsizetype kLookahead = 64;

}  // namespace

QString CappedAnswer::append(const QString& token) {
    if (cut_ || token.isEmpty()) {
        return {};
    }
    received_ += token.size();
    if (text_.size() + token.size() <= AnswerCap::kUTF16Units) {
        text_ += token;
        characters_.append(token);
        return token;
    }
    const QString passedOn = token.left(AnswerCap::kUTF16Units - text_.size() + kLookahead);
    cut(passedOn);
    return passedOn;
}

void CappedAnswer::cut(const QString& token) {
    cut_ = true;
    // The last character so far and the token's start, cut as one text: a token that
    // extends that character past the cap takes it out.
    const QString last = characters_.lastCluster();
    const qsizetype room = AnswerCap::kUTF16Units - text_.size();
    QString joined = last;
    joined += token;
    const qsizetype kept = Graphemes::prefixWithinUTF16Units(joined, last.size() + room).size();
    if (kept >= last.size()) {
        const QStringView piece = QStringView(joined).sliced(last.size(), kept - last.size());
        text_ += piece;
        characters_.append(piece);
        return;
    }
    text_.chop(last.size() - kept);
    characters_ = {};
    characters_.append(text_);
}

ZemError CappedAnswer::tooLongToInsert(const char* service) {
    return {ZemError::Code::cleanupFailed,
            QCoreApplication::translate("CappedAnswer",
                                        "The result was too long, so nothing was inserted."),
            QStringLiteral("%1: answer cut at %2 UTF-16 units; nothing inserted")
                .arg(QLatin1StringView(service))
                .arg(AnswerCap::kUTF16Units)};
}

}  // namespace halvoro
