/*
 * Backs the settings window by mirroring each preference from defaults_ into a field at
 * construction. Each setter updates its field, emits the change signal and writes the preference
 * back. Dictionary edits validate the input and save through the repository asynchronously. They
 * then reload the whole list and its search index before reporting to the caller and to
 * onDictionaryChange. Imports save one term at a time through a shared ImportRun so that the
 * counts stay in order across replies, and suggestions are filtered against dismissed pairs and
 * known phrases.
 */
#include "Settings/SettingsModel.h"

#include <sqlite3.h>

#include <algorithm>

#include <QCoreApplication>
#include <QPointer>

#include "LLM/Tone.h"
#include "Platform/UserDefaults.h"
#include "Settings/FoldedText.h"
#include "Store/DictionaryExporter.h"
#include "Support/AppPreferences.h"
#include "Support/LanguageCode.h"
#include "Support/LanguageHints.h"
#include "Support/Log.h"
#include "Support/SupportedLanguages.h"
#include "Support/Text.h"

namespace halvoro {

namespace {

QString localStorageUnavailable() {
    return QCoreApplication::translate("halvoro::SettingsModel", "Local storage is unavailable.");
}

QString suggestionKey(const SuggestionCandidate& candidate) {
    // Joins the NFC forms of both texts with U+001F, so a pair matches regardless of Unicode
    // composition, and pairs such as ("ab","c") and ("a","bc") get different keys.
    return Text::nfc(candidate.original) + QChar(0x1F) + Text::nfc(candidate.corrected);
}

// The store's unique index on the lower-cased phrase refused the row.
bool isDuplicateRefusal(const DatabaseError& error) {
    // Only a SQLite unique-constraint violation counts here; the importer counts any other
    // database error as a failure.
    return error.kind == DatabaseError::Kind::sqlite &&
           error.extendedCode == SQLITE_CONSTRAINT_UNIQUE;
}

template <typename... Args>
void callIfSet(const std::function<void(Args...)>& callback, Args... args) {
    // Lets optional callbacks stay empty; calling an empty std::function would throw
    // std::bad_function_call.
    if (callback) {
        callback(args...);
    }
}

}  // namespace

// State of one import, shared by the chained save replies. items are handled in order starting at
// next, and known holds the folded phrases already stored or imported, so repeats within the file
// are skipped too. done receives (imported, skipped).
struct SettingsModel::ImportRun {
    std::vector<ImportTerm> items;
    std::size_t next = 0;
    QSet<QString> known;
    int imported = 0;
    int skipped = 0;
    int failed = 0;
    std::function<void(std::pair<int, int>)> done;
};

// dictionaryList_ and suggestionList_ are handed the entry and suggestion vectors, which is why
// later changes to those vectors go through their replace calls.
SettingsModel::SettingsModel(std::optional<DictionaryRepository> dictionary,
                             std::optional<CorrectionRepository> corrections,
                             UserDefaults& defaults, IdentifierFactory makeID,
                             std::function<std::int64_t()> now, Callbacks callbacks,
                             QObject* parent)
    : QObject(parent),
      dictionary_(std::move(dictionary)),
      corrections_(std::move(corrections)),
      defaults_(defaults),
      makeID_(std::move(makeID)),
      now_(std::move(now)),
      callbacks_(std::move(callbacks)),
      dictionaryList_(dictionaryEntries_, this),
      suggestionList_(suggestions_, this) {
    // Every preference is read once here; afterwards the fields, not defaults_, are what the views
    // see, and each setter keeps both in step.
    indicatorShowsTranscript_ = AppPreferences::indicatorShowsTranscript(defaults_);
    waveformStyle_ = AppPreferences::waveformStyle(defaults_);
    indicatorPosition_ = AppPreferences::indicatorPosition(defaults_);
    answerPanelAppearance_ = AppPreferences::answerPanelAppearance(defaults_);
    appTheme_ = AppPreferences::appTheme(defaults_);
    // Without a snapshot callback, the permissions field keeps its default until
    // refreshPermissions gets a reading.
    if (callbacks_.permissionSnapshot) {
        permissions_ = callbacks_.permissionSnapshot();
    }
    languageHintsText_ = LanguageHints::format(AppPreferences::languageHints(defaults_));
    languageHintCodes_ = AppPreferences::languageHints(defaults_);
    scriptPreference_ = AppPreferences::scriptPreference(defaults_);
    interfaceLanguage_ = AppPreferences::interfaceLanguage(defaults_);
    transcriptRetention_ = AppPreferences::transcriptRetention(defaults_);
    translationTargetLanguage_ = AppPreferences::translationTargetLanguage(defaults_);
    polishedPhrasing_ = AppPreferences::polishedPhrasing(defaults_);
    styleNotesText_ = AppPreferences::styleNotes(defaults_);
    toneOverride_ = AppPreferences::toneOverride(defaults_);
    appToneOverrides_ = AppPreferences::appToneOverrides(defaults_);
}

// --- published fields without a preference of their own

void SettingsModel::setLanguageHintCodes(QStringList codes) {
    // Changes only the in-memory selection; saveLanguageHints is what persists it.
    languageHintCodes_ = std::move(codes);
    emit languageHintCodesChanged();
}

void SettingsModel::setLanguagesStatusMessage(std::optional<QString> message) {
    languagesStatusMessage_ = std::move(message);
    emit languagesStatusMessageChanged();
}

void SettingsModel::setStyleStatusMessage(std::optional<QString> message) {
    styleStatusMessage_ = std::move(message);
    emit styleStatusMessageChanged();
}

void SettingsModel::setAppToneStatusMessage(std::optional<QString> message) {
    appToneStatusMessage_ = std::move(message);
    emit appToneStatusMessageChanged();
}

void SettingsModel::setPrivacyStatusMessage(std::optional<QString> message) {
    privacyStatusMessage_ = std::move(message);
    emit privacyStatusMessageChanged();
}

void SettingsModel::setPermissionsStatusMessage(std::optional<QString> message) {
    permissionsStatusMessage_ = std::move(message);
    emit permissionsStatusMessageChanged();
}

void SettingsModel::setStatusMessage(std::optional<QString> message) {
    statusMessage_ = std::move(message);
    emit statusMessageChanged();
}

void SettingsModel::setDictionaryEntries(std::vector<DictionaryEntry> entries,
                                         std::shared_ptr<const DictionarySearch::Index> search) {
    dictionarySearch_ = std::move(search);
    // The index is set first, and the vector is assigned inside replace's callback so that the
    // list wrapper sees the change happen within its replace call.
    dictionaryList_.replace([&] { dictionaryEntries_ = std::move(entries); });
    emit dictionaryEntriesChanged();
}

void SettingsModel::setSuggestions(std::vector<SuggestionCandidate> suggestions) {
    suggestionList_.replace([&] { suggestions_ = std::move(suggestions); });
    emit suggestionsChanged();
}

void SettingsModel::setStyleNotesText(const QString& text) {
    styleNotesText_ = text;
    emit styleNotesTextChanged();
}

// --- spoken languages

void SettingsModel::saveLanguageHints() {
    // Persists first, then rebuilds the displayed text from the same codes and clears any earlier
    // error, since the list was accepted.
    AppPreferences::setLanguageHints(languageHintCodes_, defaults_);
    languageHintsText_ = LanguageHints::format(languageHintCodes_);
    emit languageHintsTextChanged();
    setLanguagesStatusMessage(std::nullopt);
}

void SettingsModel::toggleLanguageHint(const QString& code) {
    const qsizetype index = languageHintCodes_.indexOf(code);
    // Removing the last code is refused: with ["en"], toggling "en" finds index 0 with size 1 and
    // stops. Adding a code is never blocked.
    if (index >= 0 && languageHintCodes_.size() < 2) {
        setLanguagesStatusMessage(tr("Keep at least one language selected."));
        return;
    }
    QStringList codes = languageHintCodes_;
    if (index >= 0) {
        codes.removeAt(index);
    } else {
        codes.append(code);
    }
    setLanguageHintCodes(std::move(codes));
    saveLanguageHints();
}

bool SettingsModel::addLanguageHintCodes(const QString& text) {
    const QStringList parsed = LanguageHints::parse(text);
    // Text that yields no codes is rejected before any validation.
    if (parsed.isEmpty()) {
        setLanguagesStatusMessage(tr("Enter a language code (e.g. tl)."));
        return false;
    }
    // Every code is checked before any is added, so input with one invalid code adds nothing.
    for (const QString& code : parsed) {
        if (!LanguageCode::isValid(code)) {
            setLanguagesStatusMessage(
                tr("\u201C%1\u201D isn\u2019t a valid language code (try en, zh, or pt-BR).")
                    .arg(code));
            return false;
        }
    }
    QStringList added;
    // New codes are appended after the existing ones in parsed order. If all of them are already
    // present, nothing is saved and the message says so.
    for (const QString& code : parsed) {
        if (!languageHintCodes_.contains(code)) {
            added.append(code);
        }
    }
    if (added.isEmpty()) {
        setLanguagesStatusMessage(tr("Already in the list."));
        return false;
    }
    setLanguageHintCodes(languageHintCodes_ + added);
    saveLanguageHints();
    return true;
}

QStringList SettingsModel::customLanguageCodes() const {
    QStringList custom;
    for (const QString& code : languageHintCodes_) {
        // Keeps the selection order and returns the codes that the supported-language table has no
        // entry for.
        if (!SupportedLanguages::language(code)) {
            custom.append(code);
        }
    }
    return custom;
}

// --- preference setters

void SettingsModel::setScriptPreference(AppPreferences::ScriptPreference value) {
    // Each preference setter below follows the same order: set the field, emit its signal, then
    // persist. The three indicator setters also notify onIndicatorPrefsChange.
    scriptPreference_ = value;
    emit scriptPreferenceChanged();
    AppPreferences::setScriptPreference(value, defaults_);
}

void SettingsModel::setInterfaceLanguage(const QString& code) {
    interfaceLanguage_ = code;
    emit interfaceLanguageChanged();
    AppPreferences::setInterfaceLanguage(code, defaults_);
}

void SettingsModel::setTranscriptRetention(bool value) {
    transcriptRetention_ = value;
    emit transcriptRetentionChanged();
    AppPreferences::setTranscriptRetention(value, defaults_);
}

void SettingsModel::setIndicatorShowsTranscript(bool value) {
    indicatorShowsTranscript_ = value;
    emit indicatorShowsTranscriptChanged();
    AppPreferences::setIndicatorShowsTranscript(value, defaults_);
    callIfSet(callbacks_.onIndicatorPrefsChange);
}

void SettingsModel::setWaveformStyle(AppPreferences::WaveformStyle value) {
    waveformStyle_ = value;
    emit waveformStyleChanged();
    AppPreferences::setWaveformStyle(value, defaults_);
    callIfSet(callbacks_.onIndicatorPrefsChange);
}

void SettingsModel::setIndicatorPosition(AppPreferences::IndicatorPosition value) {
    indicatorPosition_ = value;
    emit indicatorPositionChanged();
    AppPreferences::setIndicatorPosition(value, defaults_);
    callIfSet(callbacks_.onIndicatorPrefsChange);
}

void SettingsModel::setAnswerPanelAppearance(AppPreferences::AnswerPanelAppearance value) {
    answerPanelAppearance_ = value;
    emit answerPanelAppearanceChanged();
    AppPreferences::setAnswerPanelAppearance(value, defaults_);
}

void SettingsModel::setAppTheme(AppPreferences::AppTheme value) {
    appTheme_ = value;
    emit appThemeChanged();
    AppPreferences::setAppTheme(value, defaults_);
}

void SettingsModel::setTranslationTargetLanguage(const QString& code) {
    translationTargetLanguage_ = code;
    emit translationTargetLanguageChanged();
    AppPreferences::setTranslationTargetLanguage(code, defaults_);
}

void SettingsModel::setPolishedPhrasing(bool value) {
    polishedPhrasing_ = value;
    emit polishedPhrasingChanged();
    AppPreferences::setPolishedPhrasing(value, defaults_);
}

void SettingsModel::setToneOverride(const QString& raw) {
    // Anything other than formal, neutral or casual becomes kToneAutoRawValue, so the stored tone
    // is always one of four raw values.
    toneOverride_ = normalizedTone(raw);
    emit toneOverrideChanged();
    AppPreferences::setToneOverride(toneOverride_, defaults_);
}

// --- style notes and per-app tones

std::optional<QString> SettingsModel::styleNotesLimitMessage(const QString& text) {
    // The length counts UTF-16 code units via QString::size, so a character outside the BMP counts
    // as two.
    if (text.size() <= styleNotesLimit) {
        return std::nullopt;
    }
    // Both numbers are passed as strings so the message shows them exactly, with no locale
    // formatting.
    return tr("Style notes are %1 characters \u2014 the limit is %2. Trim them and press Apply "
              "again; nothing was saved.")
        .arg(QString::number(text.size()), QString::number(styleNotesLimit));
}

QString SettingsModel::normalizedTone(const QString& raw) {
    if (raw == u"formal" || raw == u"neutral" || raw == u"casual") {
        return raw;
    }
    return kToneAutoRawValue;
}

std::optional<QString> SettingsModel::validateBundleID(const QString& bundleID) {
    const QString trimmed = Text::trim(bundleID);
    if (trimmed.isEmpty()) {
        return tr("Enter the app's ID (e.g. org.gnome.Evolution).");
    }
    // Walks code points so that whitespace outside the BMP is caught. A high surrogate is paired
    // with the next unit when there is one, and the loop then also visits that low surrogate on
    // its own.
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        char32_t c = trimmed[i].unicode();
        if (trimmed[i].isHighSurrogate() && i + 1 < trimmed.size()) {
            c = QChar::surrogateToUcs4(trimmed[i], trimmed[i + 1]);
        }
        if (Text::isTrimmable(c)) {
            return tr("An app ID can't contain spaces.");
        }
    }
    return std::nullopt;
}

bool SettingsModel::applyStyleNotes() {
    std::optional<QString> message = styleNotesLimitMessage(styleNotesText_);
    if (!message) {
        // Saves only within the limit; over-limit text stays in the field unsaved, and the
        // returned message says so.
        AppPreferences::setStyleNotes(styleNotesText_, defaults_);
    }
    const bool saved = !message.has_value();
    setStyleStatusMessage(std::move(message));
    return saved;
}

bool SettingsModel::addAppToneOverride(const QString& bundleID, const QString& tone) {
    if (std::optional<QString> message = validateBundleID(bundleID)) {
        setAppToneStatusMessage(std::move(message));
        return false;
    }
    // Unlike setToneOverride, an app override must name a concrete tone, so auto or any other
    // value is refused rather than normalized.
    if (tone != u"formal" && tone != u"neutral" && tone != u"casual") {
        setAppToneStatusMessage(tr("Choose formal, neutral, or casual for the app override."));
        return false;
    }
    // Keyed by the trimmed ID, so " org.x " and "org.x" refer to the same entry.
    appToneOverrides_.insert(Text::trim(bundleID), tone);
    emit appToneOverridesChanged();
    AppPreferences::setAppToneOverrides(appToneOverrides_, defaults_);
    setAppToneStatusMessage(std::nullopt);
    return true;
}

void SettingsModel::removeAppToneOverride(const QString& bundleID) {
    // Removes by the exact ID given, without trimming, so the caller must pass the stored key.
    appToneOverrides_.remove(bundleID);
    emit appToneOverridesChanged();
    AppPreferences::setAppToneOverrides(appToneOverrides_, defaults_);
    setAppToneStatusMessage(std::nullopt);
}

// --- other operations

void SettingsModel::resetAnswerPanelSize() {
    // Writes the fixed values 560 and 360 as the answer panel size.
    AppPreferences::setAnswerPanelSize(560, 360, defaults_);
}

void SettingsModel::relaunch() {
    callIfSet(callbacks_.onRelaunch);
}

void SettingsModel::refreshPermissions() {
    if (callbacks_.permissionSnapshot) {
        permissions_ = callbacks_.permissionSnapshot();
    }
    // Emits even without a snapshot so views re-read at once. The fresh reading below may arrive
    // later and emit again.
    emit permissionsChanged();
    // The last known state can be stale: a permission granted in the desktop's settings
    // shows once a fresh reading answers.
    if (callbacks_.readPermissions) {
        callbacks_.readPermissions(
            [model = QPointer<SettingsModel>(this)](const PermissionState& state) {
                if (model.isNull()) {
                    return;
                }
                model->permissions_ = state;
                emit model->permissionsChanged();
            });
    }
}

bool SettingsModel::hasSoundSettings() const {
    // When no callback is provided, sound settings are treated as available.
    return !callbacks_.hasSoundSettings || callbacks_.hasSoundSettings();
}

void SettingsModel::openPermissionPane(const QString& pane) {
    if (!callbacks_.onOpenPermissionPane) {
        return;
    }
    callbacks_.onOpenPermissionPane(
        pane, [model = QPointer<SettingsModel>(this), pane](bool opened) {
            if (model.isNull()) {
                return;
            }
            // On success, an existing message is cleared without an extra signal when none was
            // shown. On failure, the message is chosen by pane name, and any pane other than
            // microphone and accessibility gets the X11 key-listening message.
            if (opened) {
                if (model->permissionsStatusMessage_) {
                    model->setPermissionsStatusMessage(std::nullopt);
                }
            } else if (pane == QLatin1String("Privacy_Microphone")) {
                model->setPermissionsStatusMessage(
                    tr("No sound settings program was found. Choose an input device in your "
                       "desktop's sound settings."));
            } else if (pane == QLatin1String("Privacy_Accessibility")) {
                model->setPermissionsStatusMessage(
                    tr("Accessibility couldn't be turned on. Turn on assistive technologies in "
                       "your desktop's accessibility settings, then press Re-check."));
            } else {
                model->setPermissionsStatusMessage(
                    tr("Listening to keys needs an X11 session. Sign in to an X11 session to "
                       "use the shortcuts."));
            }
        });
}

void SettingsModel::clearCapturedData(std::function<void()> done) {
    // The status message and done run only if the model still exists when the answer comes.
    auto answer = [model = QPointer<SettingsModel>(this), done = std::move(done)](bool ok) {
        if (model.isNull()) {
            return;
        }
        model->setPrivacyStatusMessage(ok ? tr("Cleared on-device dictation history and "
                                               "corrections.")
                                          : tr("Couldn't clear stored data."));
        callIfSet(done);
    };
    // Without a clearing callback the request answers false at once, so the user still sees a
    // message and done still runs.
    if (callbacks_.onClearCapturedData) {
        callbacks_.onClearCapturedData(std::move(answer));
    } else {
        answer(false);
    }
}

// --- dictionary

std::optional<QString> SettingsModel::validateTerm(const QString& phrase,
                                                   const QString& canonical) {
    // The phrase is checked first, so when both fields are blank only the phrase message shows.
    if (Text::isBlank(phrase)) {
        return tr("Enter the word or phrase as it's heard.");
    }
    if (Text::isBlank(canonical)) {
        return tr("Enter the correct spelling to use.");
    }
    return std::nullopt;
}

bool SettingsModel::isDuplicatePhrase(const QString& phrase,
                                      const std::vector<DictionaryEntry>& entries,
                                      const std::optional<QString>& excludedID) {
    // Compares the folded key of the trimmed input with each stored phrase's key. excludedID skips
    // the term being edited, so an edit that keeps its own wording passes.
    const QString key = FoldedText::key(Text::trim(phrase));
    for (const DictionaryEntry& entry : entries) {
        if (excludedID && entry.id == *excludedID) {
            continue;
        }
        if (FoldedText::key(entry.phrase) == key) {
            return true;
        }
    }
    return false;
}

void SettingsModel::loadDictionary(std::function<void()> done) {
    // done runs on every path, including the one without a store, so anything chained on it always
    // continues.
    if (!dictionary_) {
        setStatusMessage(localStorageUnavailable());
        callIfSet(done);
        return;
    }
    using Loaded =
        std::pair<std::vector<DictionaryEntry>, std::shared_ptr<const DictionarySearch::Index>>;
    // The search index is built from the loaded entries before they reach the model, so entries
    // and index are always installed together.
    mappedCall(dictionary_->all(), [](std::vector<DictionaryEntry> entries) {
        auto search = std::make_shared<const DictionarySearch::Index>(entries);
        return Loaded{std::move(entries), std::move(search)};
    }).then(this, [this, done = std::move(done)](DbResult<Loaded> result) {
        if (result) {
            setDictionaryEntries(std::move(result->first), std::move(result->second));
        } else {
            setStatusMessage(tr("Couldn't load the dictionary."));
        }
        callIfSet(done);
    });
}

void SettingsModel::finishChange(std::function<void(bool)> done) {
    // Cleared before the reload, so a reload that fails keeps its own message.
    setStatusMessage(std::nullopt);
    // onDictionaryChange and done(true) run after the reload whether or not it worked, because the
    // save itself already succeeded.
    loadDictionary([this, done = std::move(done)] {
        callIfSet(callbacks_.onDictionaryChange);
        callIfSet(done, true);
    });
}

void SettingsModel::addEntry(const QString& phrase, const QString& canonical,
                             DictionaryEntry::Source source, std::function<void(bool)> done) {
    // Input and duplicate checks run before the store check, so input errors show even without
    // storage. The duplicate check uses the in-memory list only.
    if (std::optional<QString> message = validateTerm(phrase, canonical)) {
        setStatusMessage(std::move(message));
        callIfSet(done, false);
        return;
    }
    if (isDuplicatePhrase(phrase, dictionaryEntries_, std::nullopt)) {
        setStatusMessage(
            tr("\u201C%1\u201D is already in your dictionary.").arg(Text::trim(phrase)));
        callIfSet(done, false);
        return;
    }
    if (!dictionary_) {
        setStatusMessage(localStorageUnavailable());
        callIfSet(done, false);
        return;
    }
    // A new term gets one timestamp for both its creation and update times, and starts with weight
    // 1.0.
    const std::int64_t time = now_();
    DictionaryEntry entry;
    entry.id = makeID_();
    entry.phrase = Text::trim(phrase);
    entry.canonical = Text::trim(canonical);
    entry.weight = 1.0;
    entry.source = source;
    entry.createdAt = time;
    entry.updatedAt = time;
    dictionary_->save(std::move(entry))
        .then(this, [this, done = std::move(done)](DbResult<void> result) {
            if (!result) {
                setStatusMessage(tr("Couldn't save the term."));
                callIfSet(done, false);
                return;
            }
            // finishChange clears the status, reloads the list and then reports true.
            finishChange(done);
        });
}

void SettingsModel::addTerm(const QString& phrase, const QString& canonical,
                            std::function<void(bool)> done) {
    addEntry(phrase, canonical, DictionaryEntry::Source::manual, std::move(done));
}

void SettingsModel::updateTerm(const QString& id, const QString& phrase, const QString& canonical,
                               std::function<void(bool)> done) {
    if (std::optional<QString> message = validateTerm(phrase, canonical)) {
        setStatusMessage(std::move(message));
        callIfSet(done, false);
        return;
    }
    if (isDuplicatePhrase(phrase, dictionaryEntries_, id)) {
        setStatusMessage(tr("Another term already uses that wording."));
        callIfSet(done, false);
        return;
    }
    if (!dictionary_) {
        setStatusMessage(localStorageUnavailable());
        callIfSet(done, false);
        return;
    }
    // The term is looked up only after validation. Copying it keeps source, weight and createdAt,
    // and only the two texts and updatedAt change.
    const auto found = std::find_if(dictionaryEntries_.begin(), dictionaryEntries_.end(),
                                    [&](const DictionaryEntry& entry) { return entry.id == id; });
    if (found == dictionaryEntries_.end()) {
        setStatusMessage(tr("That term no longer exists."));
        callIfSet(done, false);
        return;
    }
    DictionaryEntry changed = *found;
    changed.phrase = Text::trim(phrase);
    changed.canonical = Text::trim(canonical);
    changed.updatedAt = now_();
    dictionary_->save(std::move(changed))
        .then(this, [this, done = std::move(done)](DbResult<void> result) {
            if (!result) {
                setStatusMessage(tr("Couldn't save the changes."));
                callIfSet(done, false);
                return;
            }
            finishChange(done);
        });
}

void SettingsModel::deleteTerm(const QString& id, std::function<void(bool)> done) {
    if (!dictionary_) {
        setStatusMessage(localStorageUnavailable());
        callIfSet(done, false);
        return;
    }
    // Only whether the call failed is checked; the bool it returns does not change the outcome,
    // and the list is reloaded either way.
    dictionary_->remove(id).then(this, [this, done = std::move(done)](DbResult<bool> result) {
        if (!result) {
            setStatusMessage(tr("Couldn't delete the term."));
            callIfSet(done, false);
            return;
        }
        finishChange(done);
    });
}

QString SettingsModel::exportDictionary() const {
    return DictionaryExporter::exportText(dictionaryEntries_);
}

void SettingsModel::importDictionary(const QString& text,
                                     std::function<void(std::pair<int, int>)> done) {
    importDictionaryTerms(parseImport(text), std::move(done));
}

// Each term's folded key is computed once here and reused for every duplicate check during the
// import.
std::vector<SettingsModel::ImportTerm> SettingsModel::parseImport(const QString& text) {
    std::vector<ImportTerm> terms;
    for (auto& [phrase, canonical] : DictionaryExporter::parse(text)) {
        QString key = FoldedText::key(phrase);
        terms.push_back({std::move(phrase), std::move(canonical), std::move(key)});
    }
    return terms;
}

void SettingsModel::importDictionaryTerms(std::vector<ImportTerm> terms,
                                          std::function<void(std::pair<int, int>)> done) {
    // Reports (0, 0) when there is no store, and nothing is read or saved.
    if (!dictionary_) {
        setStatusMessage(localStorageUnavailable());
        callIfSet(done, std::pair{0, 0});
        return;
    }
    // Held by shared_ptr because each save reply carries the run forward; it lives until the last
    // reply and the final reload finish.
    auto run = std::make_shared<ImportRun>();
    run->items = std::move(terms);
    run->done = std::move(done);
    // The known phrases come from the store itself: the list in memory may be stale or
    // never loaded, and the store's own index only folds ASCII letters.
    dictionary_->all().then(this, [this, run](DbResult<std::vector<DictionaryEntry>> stored) {
        if (!stored) {
            setStatusMessage(tr("Couldn't load the dictionary."));
            callIfSet(run->done, std::pair{0, 0});
            return;
        }
        for (const DictionaryEntry& entry : *stored) {
            // known is filled from the stored phrases before the first save, so existing terms are
            // skipped.
            run->known.insert(FoldedText::key(entry.phrase));
        }
        importNext(run);
    });
}

void SettingsModel::importNext(std::shared_ptr<ImportRun> run) {
    // Skipped items advance inside the loop, but a save returns and resumes from its reply, so
    // saves never overlap. For example, with items A, a (same key as A), B: A is saved and its key
    // joins known, a is skipped, then B is saved, giving 2 imported and 1 skipped.
    while (run->next < run->items.size()) {
        const auto& [phrase, canonical, key] = run->items[run->next];
        if (run->known.contains(key)) {
            ++run->skipped;
            ++run->next;
            continue;
        }
        const std::int64_t time = now_();
        DictionaryEntry entry;
        entry.id = makeID_();
        entry.phrase = phrase;
        entry.canonical = canonical;
        entry.weight = 1.0;
        entry.source = DictionaryEntry::Source::manual;
        entry.createdAt = time;
        entry.updatedAt = time;
        dictionary_->save(std::move(entry)).then(this, [this, run, key](DbResult<void> result) {
            if (result) {
                ++run->imported;
                run->known.insert(key);
            } else if (isDuplicateRefusal(result.error())) {
                // Added elsewhere since the known phrases were read.
                ++run->skipped;
                run->known.insert(key);
            } else {
                // A failed item's key is not added to known, so a later item with the same key is
                // still tried.
                ++run->failed;
                qCCritical(Log::store()).noquote()
                    << "dictionary import: upsert failed:" << result.error().description();
            }
            ++run->next;
            importNext(run);
        });
        return;
    }
    // After the last item the list is reloaded before the summary. done receives only imported and
    // skipped, and failures appear only in the message.
    loadDictionary([this, run] {
        callIfSet(callbacks_.onDictionaryChange);
        // Whole phrases per count, so that every language can word its own plural.
        const QString skipped =
            (run->skipped == 1 ? tr("skipped %1 duplicate") : tr("skipped %1 duplicates"))
                .arg(run->skipped);
        if (run->failed == 0) {
            const QString imported =
                (run->imported == 1 ? tr("Imported %1 term") : tr("Imported %1 terms"))
                    .arg(run->imported);
            // With 1 imported and 2 skipped this reads "Imported 1 term, skipped 2 duplicates."
            setStatusMessage(tr("%1, %2.").arg(imported, skipped));
        } else {
            setStatusMessage(
                tr("Imported %1, %2; %3 couldn't be saved (storage error).")
                    .arg(QString::number(run->imported), skipped, QString::number(run->failed)));
        }
        callIfSet(run->done, std::pair{run->imported, run->skipped});
    });
}

// --- suggestions

void SettingsModel::loadSuggestions(std::function<void()> done) {
    // Without a corrections store, the current suggestions stay as they are and no message is
    // shown.
    if (!corrections_) {
        callIfSet(done);
        return;
    }
    corrections_->suggestionCandidates(2).then(
        this,
        [this, done = std::move(done)](DbResult<std::vector<SuggestionCandidate>> candidates) {
            if (!candidates) {
                setStatusMessage(tr("Couldn't load suggestions."));
                callIfSet(done);
                return;
            }
            // Candidates are dropped if their pair was dismissed, or if their original phrase's
            // folded key matches a phrase in the current in-memory dictionary.
            QSet<QString> known;
            for (const DictionaryEntry& entry : dictionaryEntries_) {
                known.insert(FoldedText::key(entry.phrase));
            }
            std::vector<SuggestionCandidate> kept;
            for (SuggestionCandidate& candidate : *candidates) {
                if (!dismissedSuggestions_.contains(suggestionKey(candidate)) &&
                    !known.contains(FoldedText::key(candidate.original))) {
                    kept.push_back(std::move(candidate));
                }
            }
            setSuggestions(std::move(kept));
            callIfSet(done);
        });
}

void SettingsModel::acceptSuggestion(const SuggestionCandidate& candidate,
                                     std::function<void(bool)> done) {
    // Saved as a suggested term. On success the suggestions reload after the dictionary reload, so
    // the accepted pair drops out once its phrase is in the list.
    addEntry(candidate.original, candidate.corrected, DictionaryEntry::Source::suggested,
             [this, done = std::move(done)](bool saved) {
                 if (!saved) {
                     callIfSet(done, false);
                     return;
                 }
                 loadSuggestions([done] { callIfSet(done, true); });
             });
}

void SettingsModel::dismissSuggestion(const SuggestionCandidate& candidate) {
    // Candidates with the same pair key are removed locally, without asking the store, and the
    // remembered key filters later loads as well.
    const QString key = suggestionKey(candidate);
    dismissedSuggestions_.insert(key);
    std::vector<SuggestionCandidate> kept;
    for (const SuggestionCandidate& other : suggestions_) {
        if (suggestionKey(other) != key) {
            kept.push_back(other);
        }
    }
    setSuggestions(std::move(kept));
}

}  // namespace halvoro
