/*
 * Defines the logging categories and a message handler that keeps every message on one line.
 * escape serves both escaped and escapedLine; the two differ only in whether backslashes are
 * doubled. installLineHandler puts writeLine in front of the previous handler. That handler is
 * kept in an atomic, so writeLine can read it on any logging thread.
 */
#include "Support/Log.h"

#include <algorithm>
#include <atomic>

namespace halvoro::Log {

// Function-local statics: created once, thread-safe on concurrent first access.
#define HALVORO_LOG_CATEGORY(fn, name)                                       \
    const QLoggingCategory& fn() {                                           \
        static const QLoggingCategory category("com.halvoro.Halvoro." name); \
        return category;                                                     \
    }

HALVORO_LOG_CATEGORY(app, "app")
HALVORO_LOG_CATEGORY(hotkey, "hotkey")
HALVORO_LOG_CATEGORY(audio, "audio")
HALVORO_LOG_CATEGORY(asr, "asr")
HALVORO_LOG_CATEGORY(cleanup, "cleanup")
HALVORO_LOG_CATEGORY(injector, "injector")
HALVORO_LOG_CATEGORY(indicator, "indicator")
HALVORO_LOG_CATEGORY(store, "store")
HALVORO_LOG_CATEGORY(assist, "assist")
HALVORO_LOG_CATEGORY(answerPanel, "answerPanel")

#undef HALVORO_LOG_CATEGORY

namespace {

// Covers LRM and RLM, the embedding and override controls, the isolate controls and the Arabic
// letter mark.
bool isBidiControl(char16_t u) {
    return (u >= 0x200E && u <= 0x200F) || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069) || u == 0x061C;
}

bool breaksLine(QChar c) {
    const char16_t u = c.unicode();
    return c.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029 || isBidiControl(u);
}

QString escape(QStringView text, bool doubleBackslashes) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' && doubleBackslashes) {
            out += QLatin1String("\\\\");
        } else if (u == u'\n') {
            out += QLatin1String("\\n");
        } else if (u == u'\r') {
            out += QLatin1String("\\r");
        } else if (u == u'\t') {
            out += QLatin1String("\\t");
        } else if (breaksLine(c)) {
            out += QStringLiteral("\\u{%1}").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

std::atomic<QtMessageHandler> nextHandler{nullptr};

void writeLine(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QtMessageHandler next = nextHandler.load(std::memory_order_acquire);
    // When no handler is stored to pass the message to, the message is dropped.
    if (!next) {
        return;
    }
    // Most lines have nothing to escape and go on as they are.
    if (std::none_of(message.begin(), message.end(), breaksLine)) {
        next(type, context, message);
        return;
    }
    // Backslashes are left alone, so text already run through escaped is not escaped twice.
    next(type, context, escapedLine(message));
}

}  // namespace

QString escaped(QStringView text) {
    return escape(text, true);
}

QString escapedLine(QStringView text) {
    return escape(text, false);
}

QtMessageHandler installLineHandler() {
    const QtMessageHandler previous = qInstallMessageHandler(&writeLine);
    // Without this check, a second install would store writeLine as its own successor and recurse
    // on every message.
    if (previous != &writeLine) {
        nextHandler.store(previous, std::memory_order_release);
    }
    return previous;
}

}  // namespace halvoro::Log
