#pragma once

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Settings/DictionaryListModel.h"
#include "Settings/SuggestionListModel.h"
#include "Store/CorrectionRepository.h"
#include "Store/DictionaryEntry.h"
#include "Store/DictionaryRepository.h"
#include "Store/DictionarySearch.h"
#include "Store/SuggestionCandidate.h"
#include "Support/PermissionState.h"
#include "Support/PreferenceEnums.h"
#include "Support/Uuid.h"

namespace halvoro {

class UserDefaults;

// The one view model behind the settings panes and the dictionary pane. Main thread only.
//
// Every setting is read from `defaults` once, at construction, and published as a property
// whose change signal fires once per assignment (an equal value included). A preference
// setter publishes first, then writes `defaults`, then calls its callback. Effects outside
// the settings go through the coordinator's callbacks. Store calls resume on the main thread
// and only while the model lives: a model destroyed mid-operation publishes nothing more and
// never calls the operation's completion.
class SettingsModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString languageHintsText READ languageHintsText NOTIFY languageHintsTextChanged)
    Q_PROPERTY(QStringList languageHintCodes READ languageHintCodes NOTIFY languageHintCodesChanged)
    Q_PROPERTY(std::optional<QString> languagesStatusMessage READ languagesStatusMessage NOTIFY
                   languagesStatusMessageChanged)
    Q_PROPERTY(AppPreferences::ScriptPreference scriptPreference READ scriptPreference WRITE
                   setScriptPreference NOTIFY scriptPreferenceChanged)
    Q_PROPERTY(QString interfaceLanguage READ interfaceLanguage WRITE setInterfaceLanguage NOTIFY
                   interfaceLanguageChanged)
    Q_PROPERTY(QString translationTargetLanguage READ translationTargetLanguage WRITE
                   setTranslationTargetLanguage NOTIFY translationTargetLanguageChanged)
    Q_PROPERTY(bool polishedPhrasing READ polishedPhrasing WRITE setPolishedPhrasing NOTIFY
                   polishedPhrasingChanged)
    Q_PROPERTY(QString styleNotesText READ styleNotesText WRITE setStyleNotesText NOTIFY
                   styleNotesTextChanged)
    Q_PROPERTY(
        QString toneOverride READ toneOverride WRITE setToneOverride NOTIFY toneOverrideChanged)
    Q_PROPERTY(ToneOverrides appToneOverrides READ appToneOverrides NOTIFY appToneOverridesChanged)
    Q_PROPERTY(std::optional<QString> styleStatusMessage READ styleStatusMessage NOTIFY
                   styleStatusMessageChanged)
    Q_PROPERTY(std::optional<QString> appToneStatusMessage READ appToneStatusMessage NOTIFY
                   appToneStatusMessageChanged)
    Q_PROPERTY(bool indicatorShowsTranscript READ indicatorShowsTranscript WRITE
                   setIndicatorShowsTranscript NOTIFY indicatorShowsTranscriptChanged)
    Q_PROPERTY(AppPreferences::WaveformStyle waveformStyle READ waveformStyle WRITE setWaveformStyle
                   NOTIFY waveformStyleChanged)
    Q_PROPERTY(AppPreferences::IndicatorPosition indicatorPosition READ indicatorPosition WRITE
                   setIndicatorPosition NOTIFY indicatorPositionChanged)
    Q_PROPERTY(
        AppPreferences::AnswerPanelAppearance answerPanelAppearance READ answerPanelAppearance WRITE
            setAnswerPanelAppearance NOTIFY answerPanelAppearanceChanged)
    Q_PROPERTY(
        AppPreferences::AppTheme appTheme READ appTheme WRITE setAppTheme NOTIFY appThemeChanged)
    Q_PROPERTY(PermissionState permissions READ permissions NOTIFY permissionsChanged)
    Q_PROPERTY(std::optional<QString> permissionsStatusMessage READ permissionsStatusMessage NOTIFY
                   permissionsStatusMessageChanged)
    Q_PROPERTY(bool transcriptRetention READ transcriptRetention WRITE setTranscriptRetention NOTIFY
                   transcriptRetentionChanged)
    Q_PROPERTY(std::optional<QString> privacyStatusMessage READ privacyStatusMessage NOTIFY
                   privacyStatusMessageChanged)
    Q_PROPERTY(std::vector<DictionaryEntry> dictionaryEntries READ dictionaryEntries NOTIFY
                   dictionaryEntriesChanged)
    Q_PROPERTY(std::optional<QString> statusMessage READ statusMessage WRITE setStatusMessage NOTIFY
                   statusMessageChanged)
    Q_PROPERTY(
        std::vector<SuggestionCandidate> suggestions READ suggestions NOTIFY suggestionsChanged)

  public:
    using ToneOverrides = QMap<QString, QString>;

    // What the app coordinator gives the model, in the order it passes them. Every callback
    // is called on the main thread and must return at once.
    struct Callbacks {
        // After each dictionary change that reached the store.
        std::function<void()> onDictionaryChange;
        // Deletes the dictation log and the corrections (the dictionary stays) and then
        // calls `done` on the main thread with whether that worked.
        std::function<void(std::function<void(bool done)>)> onClearCapturedData;
        // The three permissions as last known; must not block.
        std::function<PermissionState()> permissionSnapshot;
        // Opens the desktop's settings for one permission: "Privacy_Microphone",
        // "Privacy_ListenEvent" or "Privacy_Accessibility"; `done`, on the main thread, says
        // whether anything was opened or switched on.
        std::function<void(const QString&, std::function<void(bool opened)> done)>
            onOpenPermissionPane;
        std::function<void()> onIndicatorPrefsChange;
        std::function<void(bool)> onDockVisibilityChange;  // no operation calls it
        std::function<void()> onRelaunch;
        // Whether the desktop has a program showing its sound settings; null counts as yes.
        std::function<bool()> hasSoundSettings;
        // Reads the three permissions afresh elsewhere and calls `done` on the main thread
        // with what it found.
        std::function<void(std::function<void(const PermissionState&)> done)> readPermissions;
    };

    static constexpr int styleNotesLimit = 1000;  // UTF-16 code units

    // Without repositories, the dictionary operations report "Local storage is
    // unavailable." Construction reads `defaults` and calls `permissionSnapshot` once; it
    // writes nothing and calls nothing else.
    SettingsModel(std::optional<DictionaryRepository> dictionary,
                  std::optional<CorrectionRepository> corrections, UserDefaults& defaults,
                  IdentifierFactory makeID, std::function<std::int64_t()> now, Callbacks callbacks,
                  QObject* parent = nullptr);

    // Published state.
    const QString& languageHintsText() const { return languageHintsText_; }
    const QStringList& languageHintCodes() const { return languageHintCodes_; }
    const std::optional<QString>& languagesStatusMessage() const { return languagesStatusMessage_; }
    AppPreferences::ScriptPreference scriptPreference() const { return scriptPreference_; }
    const QString& interfaceLanguage() const { return interfaceLanguage_; }
    const QString& translationTargetLanguage() const { return translationTargetLanguage_; }
    bool polishedPhrasing() const { return polishedPhrasing_; }
    const QString& styleNotesText() const { return styleNotesText_; }
    const QString& toneOverride() const { return toneOverride_; }
    const ToneOverrides& appToneOverrides() const { return appToneOverrides_; }
    const std::optional<QString>& styleStatusMessage() const { return styleStatusMessage_; }
    const std::optional<QString>& appToneStatusMessage() const { return appToneStatusMessage_; }
    bool indicatorShowsTranscript() const { return indicatorShowsTranscript_; }
    AppPreferences::WaveformStyle waveformStyle() const { return waveformStyle_; }
    AppPreferences::IndicatorPosition indicatorPosition() const { return indicatorPosition_; }
    AppPreferences::AnswerPanelAppearance answerPanelAppearance() const {
        return answerPanelAppearance_;
    }
    AppPreferences::AppTheme appTheme() const { return appTheme_; }
    const PermissionState& permissions() const { return permissions_; }
    // Why the last "Open Settings" led nowhere; cleared by the next one that worked.
    const std::optional<QString>& permissionsStatusMessage() const {
        return permissionsStatusMessage_;
    }
    // Whether the microphone's "Open Settings" has anything to open, as last probed.
    bool hasSoundSettings() const;
    bool transcriptRetention() const { return transcriptRetention_; }
    const std::optional<QString>& privacyStatusMessage() const { return privacyStatusMessage_; }
    const std::vector<DictionaryEntry>& dictionaryEntries() const { return dictionaryEntries_; }
    // `dictionaryEntries` ready for the pane's search, folded off the main thread with each
    // load; replaced together with them.
    const std::shared_ptr<const DictionarySearch::Index>& dictionarySearch() const {
        return dictionarySearch_;
    }
    const std::optional<QString>& statusMessage() const { return statusMessage_; }
    const std::vector<SuggestionCandidate>& suggestions() const { return suggestions_; }

    // List views of `dictionaryEntries` and `suggestions`, reset at each publication.
    DictionaryListModel* dictionaryList() { return &dictionaryList_; }
    SuggestionListModel* suggestionList() { return &suggestionList_; }

    // Spoken languages.
    void toggleLanguageHint(const QString& code);
    // True when at least one code was added; otherwise the section's message says why.
    bool addLanguageHintCodes(const QString& text);
    // The selected codes without an entry in the catalogue of supported languages.
    QStringList customLanguageCodes() const;

    // Preference setters: publish, write, then (the indicator ones) call
    // onIndicatorPrefsChange.
    void setScriptPreference(AppPreferences::ScriptPreference value);
    void setInterfaceLanguage(const QString& code);  // "" = follow the system
    void setTranscriptRetention(bool value);
    void setIndicatorShowsTranscript(bool value);
    void setWaveformStyle(AppPreferences::WaveformStyle value);
    void setIndicatorPosition(AppPreferences::IndicatorPosition value);
    void setAnswerPanelAppearance(AppPreferences::AnswerPanelAppearance value);
    void setAppTheme(AppPreferences::AppTheme value);
    void setTranslationTargetLanguage(const QString& code);  // "" = off
    void setPolishedPhrasing(bool value);
    void setToneOverride(const QString& raw);  // stored normalised

    // The text editor's draft; stored only by applyStyleNotes.
    void setStyleNotesText(const QString& text);
    // Stores the notes unless they are too long; true when stored.
    bool applyStyleNotes();
    bool addAppToneOverride(const QString& bundleID, const QString& tone);
    void removeAppToneOverride(const QString& bundleID);

    void resetAnswerPanelSize();
    void relaunch();
    void refreshPermissions();
    void openPermissionPane(const QString& pane);
    // Sets privacyStatusMessage once the coordinator has answered; `done` runs after that.
    void clearCapturedData(std::function<void()> done = {});

    // The dictionary pane's own messages (export result, file errors) go here too.
    void setStatusMessage(std::optional<QString> message);

    // Dictionary and suggestions. Each completion runs on the main thread after the
    // operation's last publication.
    void loadDictionary(std::function<void()> done = {});
    void addTerm(const QString& phrase, const QString& canonical,
                 std::function<void(bool saved)> done = {});
    void updateTerm(const QString& id, const QString& phrase, const QString& canonical,
                    std::function<void(bool saved)> done = {});
    void deleteTerm(const QString& id, std::function<void(bool deleted)> done = {});
    QString exportDictionary() const;
    // Takes the file's decoded text; completes with (imported, skipped).
    void importDictionary(const QString& text,
                          std::function<void(std::pair<int, int> counts)> done = {});
    // A dictionary file's entries as the import takes them, each with the key it is
    // judged a duplicate by.
    struct ImportTerm {
        QString phrase;
        QString canonical;
        QString key;
    };
    // Parses a dictionary file's text for importDictionaryTerms. Any thread: a large file
    // takes a while, so a caller on the main thread parses on a worker.
    static std::vector<ImportTerm> parseImport(const QString& text);
    void importDictionaryTerms(std::vector<ImportTerm> terms,
                               std::function<void(std::pair<int, int> counts)> done = {});
    void loadSuggestions(std::function<void()> done = {});
    void acceptSuggestion(const SuggestionCandidate& candidate,
                          std::function<void(bool saved)> done = {});
    void dismissSuggestion(const SuggestionCandidate& candidate);

    static std::optional<QString> styleNotesLimitMessage(const QString& text);
    static QString normalizedTone(const QString& raw);
    static std::optional<QString> validateBundleID(const QString& bundleID);
    static std::optional<QString> validateTerm(const QString& phrase, const QString& canonical);

  signals:
    void languageHintsTextChanged();
    void languageHintCodesChanged();
    void languagesStatusMessageChanged();
    void scriptPreferenceChanged();
    void interfaceLanguageChanged();
    void translationTargetLanguageChanged();
    void polishedPhrasingChanged();
    void styleNotesTextChanged();
    void toneOverrideChanged();
    void appToneOverridesChanged();
    void styleStatusMessageChanged();
    void appToneStatusMessageChanged();
    void indicatorShowsTranscriptChanged();
    void waveformStyleChanged();
    void indicatorPositionChanged();
    void answerPanelAppearanceChanged();
    void appThemeChanged();
    void permissionsChanged();
    void permissionsStatusMessageChanged();
    void transcriptRetentionChanged();
    void privacyStatusMessageChanged();
    void dictionaryEntriesChanged();
    void statusMessageChanged();
    void suggestionsChanged();

  private:
    struct ImportRun;

    void setLanguageHintCodes(QStringList codes);
    void setLanguagesStatusMessage(std::optional<QString> message);
    void setStyleStatusMessage(std::optional<QString> message);
    void setAppToneStatusMessage(std::optional<QString> message);
    void setPrivacyStatusMessage(std::optional<QString> message);
    void setPermissionsStatusMessage(std::optional<QString> message);
    void setDictionaryEntries(std::vector<DictionaryEntry> entries,
                              std::shared_ptr<const DictionarySearch::Index> search);
    void setSuggestions(std::vector<SuggestionCandidate> suggestions);
    void saveLanguageHints();

    void addEntry(const QString& phrase, const QString& canonical, DictionaryEntry::Source source,
                  std::function<void(bool)> done);
    // After a change reached the store: clear the message, reload, tell the coordinator.
    void finishChange(std::function<void(bool)> done);
    void importNext(std::shared_ptr<ImportRun> run);
    static bool isDuplicatePhrase(const QString& phrase,
                                  const std::vector<DictionaryEntry>& entries,
                                  const std::optional<QString>& excludedID);

    QString languageHintsText_;
    QStringList languageHintCodes_;
    std::optional<QString> languagesStatusMessage_;
    AppPreferences::ScriptPreference scriptPreference_;
    QString interfaceLanguage_;
    QString translationTargetLanguage_;
    bool polishedPhrasing_ = false;
    QString styleNotesText_;
    QString toneOverride_;
    ToneOverrides appToneOverrides_;
    std::optional<QString> styleStatusMessage_;
    std::optional<QString> appToneStatusMessage_;
    bool indicatorShowsTranscript_ = false;
    AppPreferences::WaveformStyle waveformStyle_;
    AppPreferences::IndicatorPosition indicatorPosition_;
    AppPreferences::AnswerPanelAppearance answerPanelAppearance_;
    AppPreferences::AppTheme appTheme_;
    PermissionState permissions_;
    std::optional<QString> permissionsStatusMessage_;
    bool transcriptRetention_ = false;
    std::optional<QString> privacyStatusMessage_;
    std::vector<DictionaryEntry> dictionaryEntries_;
    std::shared_ptr<const DictionarySearch::Index> dictionarySearch_ =
        std::make_shared<DictionarySearch::Index>();
    std::optional<QString> statusMessage_;
    std::vector<SuggestionCandidate> suggestions_;

    std::optional<DictionaryRepository> dictionary_;
    std::optional<CorrectionRepository> corrections_;
    UserDefaults& defaults_;
    IdentifierFactory makeID_;
    std::function<std::int64_t()> now_;
    QSet<QString> dismissedSuggestions_;
    Callbacks callbacks_;

    DictionaryListModel dictionaryList_;
    SuggestionListModel suggestionList_;
};

}  // namespace halvoro
