#pragma once

#include <QString>
#include <array>
#include <optional>

namespace halvoro {

// What a piece of user feedback is about; raw values are the case names.
enum class FeedbackKind { bug, idea, other };

inline constexpr std::array<FeedbackKind, 3> kAllFeedbackKinds{
    FeedbackKind::bug, FeedbackKind::idea, FeedbackKind::other};

QString toRaw(FeedbackKind kind);
std::optional<FeedbackKind> parseFeedbackKind(QStringView raw);

}  // namespace halvoro
