#pragma once

#include <QString>
#include <array>
#include <optional>

namespace halvoro {

// The four voice actions; raw values are the case names and travel on the wire and
// into storage.
enum class ActionKind { dictate, translate, ask, polish };

inline constexpr std::array<ActionKind, 4> kAllActionKinds{
    ActionKind::dictate, ActionKind::translate, ActionKind::ask, ActionKind::polish};

QString toRaw(ActionKind kind);
std::optional<ActionKind> parseActionKind(QStringView raw);
QString title(ActionKind kind);  // localized display text

}  // namespace halvoro
