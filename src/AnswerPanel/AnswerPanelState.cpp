#include "AnswerPanel/AnswerPanelState.h"

#include <algorithm>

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

// Up to the cap the token is kept whole; the one that reaches it keeps whole characters up
// to it (a cluster the token would extend stops growing), and every token after is dropped.
void AnswerPanelState::append(const QString& token) {
    if (token.isEmpty() || cut_) {
        return;
    }
    QStringView kept(token);
    if (payload_.size() + token.size() > kAnswerCap) {
        const QString& last = clusters_.lastCluster();
        const qsizetype room = kAnswerCap - payload_.size();
        QString joined = last;
        joined += kept.left(room + kLookahead);
        kept = kept.left(std::max<qsizetype>(
            Graphemes::prefixWithinUTF16Units(joined, last.size() + room).size() - last.size(), 0));
        cut_ = true;
        if (kept.isEmpty()) {
            return;
        }
    }
    clusters_.append(kept);
    payload_ += kept;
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
