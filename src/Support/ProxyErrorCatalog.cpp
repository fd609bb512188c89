#include "Support/ProxyErrorCatalog.h"

#include <QCoreApplication>

namespace halvoro::ProxyErrorCatalog {

namespace {

struct Row {
    const char* code;
    const char* key;
    const char* english;
};

// Each key is translated like the English sentence after it, which is also what shows
// when the current language has no translation of the key.
constexpr Row kCatalog[] = {
    //: That request couldn’t be processed. Please try again.
    {"validation_error", QT_TRANSLATE_NOOP("ProxyErrorCatalog", "error.validation_error"),
     "That request couldn\u2019t be processed. Please try again."},
    //: Your session expired — sign in again.
    {"unauthorized", QT_TRANSLATE_NOOP("ProxyErrorCatalog", "error.unauthorized"),
     "Your session expired \u2014 sign in again."},
    //: Too many dictations at once. Finish one and try again.
    {"concurrency_limit", QT_TRANSLATE_NOOP("ProxyErrorCatalog", "error.concurrency_limit"),
     "Too many dictations at once. Finish one and try again."},
    //: Too many requests. Wait a moment and try again.
    {"rate_limited", QT_TRANSLATE_NOOP("ProxyErrorCatalog", "error.rate_limited"),
     "Too many requests. Wait a moment and try again."},
    //: The service isn’t available right now. Please try again later.
    {"not_configured", QT_TRANSLATE_NOOP("ProxyErrorCatalog", "error.not_configured"),
     "The service isn\u2019t available right now. Please try again later."},
    //: Halvoro is busy right now. Please try again in a moment.
    {"service_busy", QT_TRANSLATE_NOOP("ProxyErrorCatalog", "error.service_busy"),
     "Halvoro is busy right now. Please try again in a moment."},
    //: That was too much audio at once. Try a shorter dictation.
    {"audio_overflow", QT_TRANSLATE_NOOP("ProxyErrorCatalog", "error.audio_overflow"),
     "That was too much audio at once. Try a shorter dictation."},
    //: That took too long. Please try again.
    {"upstream_timeout", QT_TRANSLATE_NOOP("ProxyErrorCatalog", "error.upstream_timeout"),
     "That took too long. Please try again."},
    //: Something went wrong upstream. Please try again.
    {"upstream_error", QT_TRANSLATE_NOOP("ProxyErrorCatalog", "error.upstream_error"),
     "Something went wrong upstream. Please try again."},
};

}  // namespace

QString message(const QString& code, const QString& fallback) {
    for (const Row& row : kCatalog) {
        if (code == QLatin1StringView(row.code)) {
            // The catalogue is keyed by "error.<code>"; an untranslated key comes back as is.
            const QString localized = QCoreApplication::translate("ProxyErrorCatalog", row.key);
            return localized == QLatin1StringView(row.key) ? QString::fromUtf8(row.english)
                                                           : localized;
        }
    }
    return fallback;
}

}  // namespace halvoro::ProxyErrorCatalog
