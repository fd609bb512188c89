#pragma once

#include <QString>
#include <QStringList>

#include "Support/Log.h"

namespace halvoro::test {

// Outside texts with what could forge a log line: a line feed, a carriage return, an ESC
// that starts a terminal escape sequence.
inline const QStringList& forgingTexts() {
    static const QStringList texts = {
        QStringLiteral("a\nINFO forged line"),
        QStringLiteral("a\rforged"),
        QStringLiteral("a\x1b[31mred\x1b[0m"),
    };
    return texts;
}

// Whether `line` holds no character that ends a line or steers a terminal.
inline bool isOneLine(const QString& line) {
    for (const QChar c : line) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            return false;
        }
    }
    return true;
}

// The app's line handler (Log::installLineHandler) over the handler installed before it
// (a test's capture), while alive.
class LineHandler {
  public:
    LineHandler() : previous_(Log::installLineHandler()) {}
    ~LineHandler() { qInstallMessageHandler(previous_); }
    LineHandler(const LineHandler&) = delete;
    LineHandler& operator=(const LineHandler&) = delete;

  private:
    QtMessageHandler previous_;
};

}  // namespace halvoro::test
