#include "LLM/CappedAnswer.h"

#include <QCoreApplication>

namespace halvoro {

QString CappedAnswer::append(const QString& token) {
    if (cut_ || token.isEmpty()) {
        return {};
    }
    received_ += token.size();
    // The whole token while the answer fits; the cut token's start, a little past the cap.
    QString passedOn = token.left(AnswerCap::kUTF16Units - text_.size() + AnswerCap::kCutLookahead);
    cut_ = AnswerCap::appendWithinCap(text_, characters_, passedOn);
    return passedOn;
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
