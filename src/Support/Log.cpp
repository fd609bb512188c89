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

}  // namespace halvoro::Log
