#include "Support/ProxyErrorCatalog.h"

#include <QCoreApplication>

namespace halvoro::ProxyErrorCatalog {

namespace {

struct Row {
    const char* code;
    const char* key;
    const char* english;
};

constexpr Row kCatalog[] = {
    {"validation_error", "error.validation_error",
     "That request couldn\u2019t be processed. Please try again."},
    {"unauthorized", "error.unauthorized", "Your session expired \u2014 sign in again."},
    {"concurrency_limit", "error.concurrency_limit",
     "Too many dictations at once. Finish one and try again."},
    {"rate_limited", "error.rate_limited", "Too many requests. Wait a moment and try again."},
    {"not_configured", "error.not_configured",
     "The service isn\u2019t available right now. Please try again later."},
    {"service_busy", "error.service_busy",
     "Halvoro is busy right now. Please try again in a moment."},
    {"audio_overflow", "error.audio_overflow",
     "That was too much audio at once. Try a shorter dictation."},
    {"upstream_timeout", "error.upstream_timeout", "That took too long. Please try again."},
    {"upstream_error", "error.upstream_error", "Something went wrong upstream. Please try again."},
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
