/*
 * After a dictation's text is inserted, watches on a worker for the user's correction of it,
 * records any correction, and derives a dictionary suggestion from it. Back on the main thread the
 * suggestion is offered unless a new dictation is active, and accepting it saves a suggested entry
 * and tells the host the dictionary changed. setStore must be called before observations start,
 * and each new observation stops the one before through a shared stop source.
 */
#include "App/Session/CorrectionObservation.h"

#include <QPointer>

#include "App/Session/SessionClocks.h"
#include "App/Session/SessionDictionary.h"
#include "App/Session/SessionHost.h"
#include "App/Session/SessionServices.h"
#include "CorrectionCapture/CorrectionObserver.h"
#include "CorrectionCapture/CorrectionRecorder.h"
#include "CorrectionCapture/DictionarySuggester.h"
#include "Store/LocalStore.h"
#include "Support/AppPreferences.h"
#include "Support/Log.h"
#include "Support/WorkerTask.h"

namespace halvoro {

using AppPreferences::transcriptRetention;

CorrectionObservation::CorrectionObservation(SessionHost& host, UserDefaults& defaults,
                                             const SessionServices& services,
                                             const SessionClocks& clocks,
                                             const SessionDictionary& dictionary,
                                             std::function<bool()> sessionActive)
    : host_(host),
      defaults_(defaults),
      services_(services),
      clocks_(clocks),
      dictionary_(dictionary),
      sessionActive_(std::move(sessionActive)) {}

CorrectionObservation::~CorrectionObservation() {
    // Only asks the worker to stop; a worker already past its last check still finishes.
    correctionTask_.request_stop();
}

void CorrectionObservation::setStore(std::shared_ptr<LocalStore> store) {
    store_ = std::move(store);
}

void CorrectionObservation::cancel() {
    correctionTask_.request_stop();
}

void CorrectionObservation::startCorrectionObservation(const QString& dictationID,
                                                       const QString& injectedText) {
    // Without an observer or a store nothing starts, and any previous observation keeps running.
    if (!services_.correctionObserver || !store_) {
        return;
    }
    correctionTask_.request_stop();
    // A stop_source cannot be un-stopped, so a fresh one is needed; the old worker keeps its own
    // token and still sees the stop.
    correctionTask_ = std::stop_source();
    // Read when the correction is recorded: the user may turn retention off meanwhile.
    const CorrectionRecorder recorder{
        store_, [defaults = &defaults_] { return transcriptRetention(*defaults); }};
    // The worker gets its own copies of the observer pointer, the recorder and the dictionary
    // entries, so later changes to the session's dictionary do not reach it.
    runOnWorker<std::optional<SuggestedTerm>>(
        this,
        [observer = services_.correctionObserver, recorder, injectedText, dictationID,
         entries = dictionary_.dictionarySnapEntries,
         stop = correctionTask_.get_token()]() -> std::optional<SuggestedTerm> {
            const auto event = observer->observe(injectedText, stop);
            if (!event || stop.stop_requested()) {
                return std::nullopt;
            }
            recorder.record(*event, dictationID);
            // A stop after recording keeps the recorded correction but offers no suggestion.
            if (stop.stop_requested()) {
                return std::nullopt;
            }
            return DictionarySuggester::suggest(event->original, event->correctedText, entries);
        },
        [this](std::optional<SuggestedTerm> term) {
            if (term) {
                offerSuggestion(term->phrase, term->canonical);
            }
        });
}

void CorrectionObservation::offerSuggestion(const QString& phrase, const QString& canonical) {
    // A suggestion that arrives while a dictation runs is dropped, not queued.
    if (sessionActive_()) {
        qCInfo(Log::store()) << "dictionary suggestion: dropped (superseded by a new dictation)";
        return;
    }
    // The words stay out of the log.
    qCInfo(Log::store()).noquote() << QStringLiteral("dictionary suggestion: offer %1 → %2 chars")
                                          .arg(phrase.size())
                                          .arg(canonical.size());
    if (services_.suggestions) {
        // The accept callback may run after this object is gone; the guarded pointer turns it into
        // a no-op.
        QPointer<CorrectionObservation> self(this);
        services_.suggestions->show(phrase, canonical, [self, phrase, canonical] {
            if (self) {
                self->acceptSuggestion(phrase, canonical);
            }
        });
    }
}

void CorrectionObservation::acceptSuggestion(const QString& phrase, const QString& canonical) {
    if (!store_) {
        return;
    }
    // One timestamp serves both creation and update, so a new entry starts unchanged.
    const std::int64_t now = clocks_.unixSeconds();
    DictionaryEntry entry;
    entry.id = clocks_.makeID();
    entry.phrase = phrase;
    entry.canonical = canonical;
    entry.weight = 1.0;
    entry.source = DictionaryEntry::Source::suggested;
    entry.createdAt = now;
    entry.updatedAt = now;
    // Only the length is captured, so the words never reach the log.
    const auto size = canonical.size();
    store_->dictionary.save(entry).then(this, [this, size](DbResult<void> result) {
        if (!result) {
            qCCritical(Log::store()).noquote()
                << QStringLiteral("dictionary suggestion add failed: %1")
                       .arg(result.error().description());
            return;
        }
        qCInfo(Log::store()).noquote()
            << QStringLiteral("dictionary suggestion: added %1 chars").arg(size);
        // The app reloads the dictionary for everyone who shows or uses it, this session too.
        host_.dictionaryChanged();
    });
}

}  // namespace halvoro
