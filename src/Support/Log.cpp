#include "Support/Log.h"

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

QString escaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool bidi = (u >= 0x200E && u <= 0x200F) || (u >= 0x202A && u <= 0x202E) ||
                          (u >= 0x2066 && u <= 0x2069) || u == 0x061C;
        if (u == u'\\') {
            out += QLatin1String("\\\\");
        } else if (u == u'\n') {
            out += QLatin1String("\\n");
        } else if (u == u'\r') {
            out += QLatin1String("\\r");
        } else if (u == u'\t') {
            out += QLatin1String("\\t");
        } else if (c.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029 || bidi) {
            out += QStringLiteral("\\u{%1}").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace halvoro::Log
