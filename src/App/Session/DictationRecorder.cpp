/*
 * Turns one insertion outcome and the values the session collected into a dictation-log row, then
 * hands it to the store's asynchronous insert, where only a failed write is reported.
 */
#include "App/Session/DictationRecorder.h"

#include "App/Session/SessionClocks.h"
#include "App/Session/SessionValues.h"
#include "LLM/DominantLanguage.h"
#include "Store/LocalStore.h"
#include "Support/AppPreferences.h"
#include "Support/Log.h"
#include "Support/WordCounter.h"

namespace halvoro {

DictationRecorder::DictationRecorder(UserDefaults& defaults, const SessionClocks& clocks,
                                     SessionValues& values)
    : defaults_(defaults), clocks_(clocks), values_(values) {}

void DictationRecorder::setStore(std::shared_ptr<LocalStore> store) {
    store_ = std::move(store);
}

void DictationRecorder::recordDictation(const QString& dictationID, const QString& text,
                                        bool success,
                                        std::optional<InjectionStrategyKind> strategy) {
    // The capture length is taken and cleared before the store check, so a later dictation never
    // reuses it, even when no row is written because the store is closed.
    const std::optional<std::int64_t> duration = values_.lastSessionDurationMs;
    values_.lastSessionDurationMs.reset();
    if (!store_) {
        return;
    }
    DictationLogEntry row;
    row.id = dictationID;
    row.createdAt = clocks_.unixSeconds();
    row.appBundleID = values_.sessionBundleID;
    row.language = dominantLanguage(values_.segmentLanguages);
    row.rawAsr = values_.sessionRawTranscript;
    row.cleanedText = text;
    // No strategy means the insertion failed, and the row stores "fail".
    row.injectionStrategy = strategy ? toRaw(*strategy) : QStringLiteral("fail");
    row.success = success;
    row.durationMs = duration;
    row.billableWords = WordCounter::count(text);
    // The retention setting is read at write time. A failed write is only logged and is not
    // retried.
    store_->dictationLog.insert(row, AppPreferences::transcriptRetention(defaults_))
        .then(nullptr, [](DbResult<void> result) {
            if (!result) {
                qCCritical(Log::store()).noquote()
                    << QStringLiteral("dictation log write failed: %1")
                           .arg(result.error().description());
            }
        });
}

}  // namespace halvoro
