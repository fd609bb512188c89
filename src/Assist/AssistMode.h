#pragma once

#include <QString>
#include <array>
#include <optional>

namespace halvoro {

// The four kinds of assistant request; raw values are the case names and travel on the
// wire as "mode".
enum class AssistMode { translate, polish, selection, ask };

inline constexpr std::array<AssistMode, 4> kAllAssistModes{
    AssistMode::translate, AssistMode::polish, AssistMode::selection, AssistMode::ask};

QString toRaw(AssistMode mode);
std::optional<AssistMode> parseAssistMode(QStringView raw);

}  // namespace halvoro
