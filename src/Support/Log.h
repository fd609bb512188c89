#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringView>

namespace halvoro::Log {

// One category per area, all under "com.halvoro.Halvoro". Each accessor returns the
// same category object for the life of the process.
const QLoggingCategory& app();
const QLoggingCategory& hotkey();
const QLoggingCategory& audio();
const QLoggingCategory& asr();
const QLoggingCategory& cleanup();
const QLoggingCategory& injector();
const QLoggingCategory& indicator();
const QLoggingCategory& store();
const QLoggingCategory& assist();
const QLoggingCategory& answerPanel();

// Text from outside (a server's message, a URL's decoded fields) made safe for one log
// line: control characters, line and paragraph separators and bidirectional controls
// become escapes ("\n", "\u{202E}"), and a backslash is doubled, so such text can
// neither end the line nor pose as another one.
QString escaped(QStringView text);

inline constexpr const char* kSubsystem = "com.halvoro.Halvoro";

}  // namespace halvoro::Log
