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

// `text` made one log line as escaped() does, except that backslashes stay as they are: text
// that a call site has escaped already comes out unchanged.
QString escapedLine(QStringView text);

// Makes every message of the process one line, so that no call site can forget to: the
// message, through escapedLine, goes on to the handler installed before (Qt's own, which
// writes it). Returns that handler. Installing it again changes nothing.
QtMessageHandler installLineHandler();

inline constexpr const char* kSubsystem = "com.halvoro.Halvoro";

}  // namespace halvoro::Log
