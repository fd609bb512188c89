#include "AnswerPanel/AnswerPanelState.h"

#include "Support/Graphemes.h"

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
    const auto boundaries = Graphemes::boundaries(payload_);
    clusters_ = static_cast<qsizetype>(boundaries.size()) - 1;
    if (clusters_ > 0) {
        const qsizetype start = boundaries[boundaries.size() - 2];
        lastCluster_ = payload_.mid(start);
    }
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
            return QStringLiteral("streaming(%1 chars)").arg(clusters_);
        case Case::displaying:
            return QStringLiteral("displaying(%1 chars)").arg(clusters_);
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

// A token can merge with the text's last cluster (a combining mark, the second half of a
// flag, a joiner), never with anything before it: that cluster is all the context needed.
// A cluster that grows past kMaximumContext units (only hostile text does) is taken as
// closed, so counting stays linear at the price of a slightly high count.
void AnswerPanelState::append(const QString& token) {
    constexpr qsizetype kMaximumContext = 1024;
    if (token.isEmpty() || cut_) {
        return;
    }
    if (lastCluster_.size() > kMaximumContext) {
        lastCluster_.clear();
    }
    QString joined = lastCluster_ + token;
    if (payload_.size() + token.size() > kAnswerCap) {
        // Whole characters up to the cap: a cluster the token would extend stops growing.
        const qsizetype limit = lastCluster_.size() + kAnswerCap - payload_.size();
        joined =
            Graphemes::prefixWithinUTF16Units(QStringView(joined).left(limit + kLookahead), limit);
        cut_ = true;
        if (joined.size() <= lastCluster_.size()) {
            return;
        }
    }
    const auto boundaries = Graphemes::boundaries(joined);
    const qsizetype joinedClusters = static_cast<qsizetype>(boundaries.size()) - 1;
    clusters_ += joinedClusters - (lastCluster_.isEmpty() ? 0 : 1);
    payload_ += QStringView(joined).mid(lastCluster_.size());
    lastCluster_ = joined.mid(boundaries[boundaries.size() - 2]);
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
