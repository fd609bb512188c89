/*
 * Maps each FeedbackKind to its raw string and back through one name table shared by both
 * directions.
 */
#include "LLM/FeedbackKind.h"

#include "Support/RawEnum.h"

namespace halvoro {

namespace {

// Both toRaw and parseFeedbackKind read this one table, so a row added here serves both
// conversions.
constexpr std::pair<FeedbackKind, const char*> kFeedbackKindNames[] = {
    {FeedbackKind::bug, "bug"},
    {FeedbackKind::idea, "idea"},
    {FeedbackKind::other, "other"},
};

}  // namespace

QString toRaw(FeedbackKind kind) {
    return RawEnum::toRaw(kFeedbackKindNames, kind);
}

std::optional<FeedbackKind> parseFeedbackKind(QStringView raw) {
    return RawEnum::parse(kFeedbackKindNames, raw);
}

}  // namespace halvoro
