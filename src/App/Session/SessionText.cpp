/*
 * Small text helpers shared by the session's log rows and requests: a question mark for a missing
 * value, empty text as no value, and the script preference as a request string.
 */
#include "App/Session/SessionText.h"

#include "Support/AppPreferences.h"

namespace halvoro::SessionText {

QString orQuestionMark(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("?");
}

std::optional<QString> nonEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Any preference other than traditional is sent as simplified.
QString scriptPreferenceRaw(const UserDefaults& defaults) {
    return AppPreferences::scriptPreference(defaults) ==
                   AppPreferences::ScriptPreference::traditional
               ? QStringLiteral("traditional")
               : QStringLiteral("simplified");
}

}  // namespace halvoro::SessionText
