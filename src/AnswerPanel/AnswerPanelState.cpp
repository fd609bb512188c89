/*
 * Implements the answer panel's state value. The private constructor caps answer text, appending
 * grows a streaming text in place through AnswerCap with a grapheme tally kept beside it, and
 * finished turns streaming into displaying without touching the text.
 */
#include "AnswerPanel/AnswerPanelState.h"

namespace halvoro {

AnswerPanelState::AnswerPanelState(Case kind, QString payload) : kind_(kind) {
    // Error messages and answers within the cap are stored whole and tallied. A longer answer goes
    // through appendWithinCap from an empty payload, which keeps what fits and reports whether it
    // cut.
    if (kind_ == Case::error || payload.size() <= kAnswerCap) {
        payload_ = std::move(payload);
        clusters_.append(payload_);
        return;
    }
    cut_ = AnswerCap::appendWithinCap(payload_, clusters_, payload);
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

void AnswerPanelState::append(const QString& token) {
    // Once cut, every later token is dropped, so the text stays the prefix that fit.
    if (token.isEmpty() || cut_) {
        return;
    }
    cut_ = AnswerCap::appendWithinCap(payload_, clusters_, token);
}

AnswerPanelState AnswerPanelState::appending(const QString& token) const& {
    // The lvalue overload copies this state and hands the copy to the rvalue overload, which
    // extends the text in place.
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
