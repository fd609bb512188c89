#include "AnswerPanel/AnswerPanelState.h"

namespace halvoro {

namespace {

// How far past the cap a cut looks to tell whether a character ends there.
constexpr qsizetype kLookahead = 64;

}  // namespace

AnswerPanelState::AnswerPanelState(Case kind, QString payload)
    : kind_(kind), payload_(std::move(payload)) {
    if (kind_ != Case::error && payload_.size() > kAnswerCap) {
        payload_ = Graphemes::prefixWithinUTF16Units(
            QStringView(payload_).left(kAnswerCap + kLookahead), kAnswerCap);
        cut_ = true;
    }
    clusters_.append(payload_);
}

AnswerPanelState AnswerPanelState::streaming(QString text) {
    return {Case::streaming, std::move(text)};
}

AnswerPanelState AnswerPanelState::displaying(QString text) {
    return {Case::displaying, std::move(text)};
}

AnswerPanelState AnswerPanelState::error(QString message) {
    return {Case::error, std::move(message)};
}

QString AnswerPanelState::description() const {
    switch (kind_) {
        case Case::streaming:
            return QStringLiteral("streaming(%1 chars)").arg(clusters_.count());
        case Case::displaying:
            return QStringLiteral("displaying(%1 chars)").arg(clusters_.count());
        case Case::error:
            return QStringLiteral("error(") + payload_ + u')';
        case Case::hidden:
            break;
    }
    return QStringLiteral("hidden");
}

QString AnswerPanelState::answerText() const {
    return kind_ == Case::streaming || kind_ == Case::displaying ? payload_ : QString();
}

// Up to the cap the token is kept whole; the one that goes past it keeps whole characters up
// to it, and every token after is dropped. A token that ends at the cap, or just short of
// it, may have left a character unfinished there (the first half of a surrogate pair or of a
// flag, a letter whose accent is still to come): when the next token goes on with it, the
// character does not fit, and what of it was kept goes too.
void AnswerPanelState::append(const QString& token) {
    if (token.isEmpty() || cut_) {
        return;
    }
    if (payload_.size() + token.size() <= kAnswerCap) {
        clusters_.append(token);
        payload_ += token;
        return;
    }
    cut_ = true;
    const QString& last = clusters_.lastCluster();
    const qsizetype room = kAnswerCap - payload_.size();
    QString joined = last;
    joined += QStringView(token).left(room + kLookahead);
    // A token never moves a boundary inside the last character: the end is at its start or
    // past its end.
    const qsizetype end = Graphemes::prefixWithinUTF16Units(joined, last.size() + room).size();
    if (end >= last.size()) {
        const QStringView kept = QStringView(token).left(end - last.size());
        clusters_.append(kept);
        payload_ += kept;
        return;
    }
    payload_.chop(last.size() - end);
    // Once per answer: the count of what is left, and its last character, from the text.
    clusters_ = {};
    clusters_.append(payload_);
}

AnswerPanelState AnswerPanelState::appending(const QString& token) const& {
    AnswerPanelState next = *this;
    return std::move(next).appending(token);
}

AnswerPanelState AnswerPanelState::appending(const QString& token) && {
    if (kind_ == Case::streaming) {
        append(token);
    }
    return std::move(*this);
}

AnswerPanelState AnswerPanelState::finished() const {
    if (kind_ != Case::streaming) {
        return *this;
    }
    AnswerPanelState next = *this;
    next.kind_ = Case::displaying;
    return next;
}

}  // namespace halvoro
