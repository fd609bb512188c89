#pragma once

#include <QLocale>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "Support/ActionBinding.h"
#include "Support/HotkeyActivationMode.h"
#include "Support/PreferenceEnums.h"

namespace halvoro {
class UserDefaults;
}

namespace halvoro::AppPreferences {

// The keys, types and defaults of every persistent setting. Nothing is registered with
// the store: each getter applies its own default and reads a missing value, a value of
// another type or an unknown raw value as that default, so reads never fail. Nothing is
// cached; every read sees the latest write. Stateless and callable from any thread.
//
// Each getter has a form on the standard store and one on a given store; setters take
// the store they write to.

namespace Keys {
inline constexpr char scriptPreference[] = "scriptPreference";
inline constexpr char indicatorShowsTranscript[] = "indicatorShowsTranscript";
inline constexpr char waveformStyle[] = "waveformStyle";
inline constexpr char indicatorPosition[] = "indicatorPosition";
inline constexpr char answerPanelAppearance[] = "answerPanelAppearance";
inline constexpr char appTheme[] = "appTheme";
inline constexpr char answerPanelWidth[] = "answerPanelWidth";
inline constexpr char answerPanelHeight[] = "answerPanelHeight";
inline constexpr char transcriptRetention[] = "transcriptRetention";
inline constexpr char languageHints[] = "languageHints";
inline constexpr char activationMode[] = "activationMode";
inline constexpr char actionBindings[] = "actionBindings";
inline constexpr char actionBindingsWalkthroughV3[] = "actionBindingsWalkthroughV3";
inline constexpr char translationTargetLanguage[] = "translationTargetLanguage";
inline constexpr char polishedPhrasing[] = "polishedPhrasing";
inline constexpr char styleNotes[] = "styleNotes";
inline constexpr char toneOverride[] = "toneOverride";
inline constexpr char showInDock[] = "showInDock";
inline constexpr char appToneOverrides[] = "appToneOverrides";
inline constexpr char interfaceLanguage[] = "interfaceLanguage";
inline constexpr char appleLanguages[] = "AppleLanguages";
inline constexpr char onboardingCompletedVersion[] = "onboardingCompletedVersion";
inline constexpr char updateNoticeAnsweredAt[] = "updateNoticeAnsweredAt";
// The earlier single-shortcut scheme: only read, by the legacy binding migration.
inline constexpr char legacyHotkey[] = "hotkey";
inline constexpr char legacyAssistantHotkey[] = "assistantHotkey";
inline constexpr char legacyAssistantEnabled[] = "assistantEnabled";
}  // namespace Keys

// For observers of the theme key.
inline constexpr char appThemeKey[] = "appTheme";
// Stored on completing the full walkthrough; a stored value above 1 means completed.
inline constexpr int currentOnboardingVersion = 2;

// "traditional" gives traditional; anything else or nothing gives simplified.
ScriptPreference scriptPreference();
ScriptPreference scriptPreference(const UserDefaults& store);
void setScriptPreference(ScriptPreference value, UserDefaults& store);
// Stores the locale's script preference only when the key holds no value at all.
void seedScriptPreference(const QLocale& locale, UserDefaults& store);

// The stored boolean, else false.
bool indicatorShowsTranscript();
bool indicatorShowsTranscript(const UserDefaults& store);
void setIndicatorShowsTranscript(bool value, UserDefaults& store);

WaveformStyle waveformStyle();
WaveformStyle waveformStyle(const UserDefaults& store);
void setWaveformStyle(WaveformStyle value, UserDefaults& store);

IndicatorPosition indicatorPosition();
IndicatorPosition indicatorPosition(const UserDefaults& store);
void setIndicatorPosition(IndicatorPosition value, UserDefaults& store);

AnswerPanelAppearance answerPanelAppearance();
AnswerPanelAppearance answerPanelAppearance(const UserDefaults& store);
void setAnswerPanelAppearance(AnswerPanelAppearance value, UserDefaults& store);

// Re-read on every call; observers watch appThemeKey.
AppTheme appTheme();
AppTheme appTheme(const UserDefaults& store);
void setAppTheme(AppTheme value, UserDefaults& store);

// Both stored sides positive: each clamped to the panel's limits; otherwise the default.
QSizeF answerPanelSize();
QSizeF answerPanelSize(const UserDefaults& store);
// Clamps to the panel's limits before storing, so no size outside them is ever stored.
void setAnswerPanelSize(double width, double height, UserDefaults& store);

// The coercing boolean (false when absent).
bool transcriptRetention();
bool transcriptRetention(const UserDefaults& store);
void setTranscriptRetention(bool value, UserDefaults& store);

// The stored list of strings; absent, not all strings, or empty gives ["zh", "en"].
QStringList languageHints();
QStringList languageHints(const UserDefaults& store);
// The stored list as stored (no default); empty when absent or not a list of strings.
QStringList configuredLanguageHints(const UserDefaults& store);
void setLanguageHints(const QStringList& hints, UserDefaults& store);

// "holdToTalk" gives holdToTalk; anything else or nothing gives tapToToggle.
HotkeyActivationMode activationMode();
HotkeyActivationMode activationMode(const UserDefaults& store);
void setActivationMode(HotkeyActivationMode mode, UserDefaults& store);

// The stored string; empty when absent.
QString translationTargetLanguage();
QString translationTargetLanguage(const UserDefaults& store);
void setTranslationTargetLanguage(const QString& code, UserDefaults& store);

bool polishedPhrasing();
bool polishedPhrasing(const UserDefaults& store);
void setPolishedPhrasing(bool value, UserDefaults& store);

// The stored string; empty when absent.
QString styleNotes();
QString styleNotes(const UserDefaults& store);
void setStyleNotes(const QString& notes, UserDefaults& store);

// The stored string; "auto" when absent or empty (not trimmed).
QString toneOverride();
QString toneOverride(const UserDefaults& store);
void setToneOverride(const QString& tone, UserDefaults& store);

// The stored boolean, else true.
bool showInDock();
bool showInDock(const UserDefaults& store);
void setShowInDock(bool value, UserDefaults& store);

// Bundle identifier → tone. Empty when absent, not a dictionary, or any value is not a
// string.
QMap<QString, QString> appToneOverrides();
QMap<QString, QString> appToneOverrides(const UserDefaults& store);
void setAppToneOverrides(const QMap<QString, QString>& overrides, UserDefaults& store);

// The stored locale identifier, trimmed; empty means "follow the system language".
QString interfaceLanguage();
QString interfaceLanguage(const UserDefaults& store);
// Stores the trimmed code (removing the key when nothing remains) and mirrors it as a
// one-element list under "AppleLanguages" (removed likewise).
void setInterfaceLanguage(const QString& code, UserDefaults& store);
// The trimmed code as a one-element list, or nothing when it trims to empty.
std::optional<QStringList> appleLanguagesValue(const QString& code);

// The coercing integer (0 when absent).
qint64 onboardingCompletedVersion();
qint64 onboardingCompletedVersion(const UserDefaults& store);
void setOnboardingCompletedVersion(qint64 version, UserDefaults& store);

// When the user last answered the update notice, in whole seconds since 1970: the coercing
// integer (0 when absent). The launch check stays quiet for a while after.
qint64 updateNoticeAnsweredAt();
qint64 updateNoticeAnsweredAt(const UserDefaults& store);
void setUpdateNoticeAnsweredAt(qint64 seconds, UserDefaults& store);

// The shortcut list under "actionBindings". Loading never fails and never writes: an
// absent list gives the legacy result, an undecodable one is logged and gives the
// legacy result too, and a decoded one comes back with colliding keys repaired.
std::vector<ActionBinding> loadActionBindings(const UserDefaults& store);
void saveActionBindings(const std::vector<ActionBinding>& bindings, UserDefaults& store);
// One-time rewrite at launch: the three defaults followed by the stored polish
// bindings, repaired and saved. Guarded by "actionBindingsWalkthroughV3".
void migrateActionBindingsWalkthroughV3(UserDefaults& store);
// The bindings the earlier single-shortcut keys describe, or the defaults when none is
// stored. Reads only.
std::vector<ActionBinding> migrateLegacyBindings(const UserDefaults& store);

}  // namespace halvoro::AppPreferences
