#pragma once

#include <QString>
#include <optional>

namespace halvoro {

class UserDefaults;

// Texts the session's steps share: what the log and the requests carry.
namespace SessionText {

QString orQuestionMark(const std::optional<QString>& value);
std::optional<QString> nonEmpty(const QString& text);
// The script preference as the requests name it.
QString scriptPreferenceRaw(const UserDefaults& defaults);

}  // namespace SessionText
}  // namespace halvoro
