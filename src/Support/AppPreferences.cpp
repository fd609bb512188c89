/*
 * Reads and writes the persistent settings through a UserDefaults store and applies defaults on
 * read. Most settings have three functions: a getter on the standard store that forwards to a
 * getter taking a store, and a setter that writes to a given store. Enumerations are stored as raw
 * strings through toRaw and read back through a parse function, so a missing or unknown string
 * yields that setting's fallback. The panel size is clamped through AnswerPanelLayout both on
 * write and on read, and setting the interface language also writes the AppleLanguages key.
 */
#include "Support/AppPreferences.h"

#include "Platform/UserDefaults.h"
#include "Support/AnswerPanelLayout.h"
#include "Support/LanguageHints.h"
#include "Support/LocaleScriptPreference.h"
#include "Support/Text.h"

namespace halvoro::AppPreferences {

namespace {

UserDefaults& standard() {
    return UserDefaults::standard();
}

// A missing value reads as an empty string, so a caller cannot tell an absent key from a stored
// empty one.
QString storedString(const UserDefaults& store, const char* key) {
    return store.string(QString::fromLatin1(key)).value_or(QString());
}

// The enumeration named by the stored string, or `fallback` for anything else.
template <typename E, typename Parse>
E storedEnum(const UserDefaults& store, const char* key, Parse parse, E fallback) {
    // Only a missing key returns early; a present string that `parse` rejects also ends at
    // `fallback` through value_or.
    const auto raw = store.string(QString::fromLatin1(key));
    if (!raw) {
        return fallback;
    }
    return parse(*raw).value_or(fallback);
}

}  // namespace

ScriptPreference scriptPreference() {
    return scriptPreference(standard());
}
ScriptPreference scriptPreference(const UserDefaults& store) {
    return storedEnum(store, Keys::scriptPreference, parseScriptPreference,
                      ScriptPreference::simplified);
}
void setScriptPreference(ScriptPreference value, UserDefaults& store) {
    store.setString(Keys::scriptPreference, toRaw(value));
}
void seedScriptPreference(const QLocale& locale, UserDefaults& store) {
    // contains checks only whether a value is present, not whether it parses, so any stored value
    // blocks seeding and a choice already made is never overwritten by the locale's.
    if (store.contains(Keys::scriptPreference)) {
        return;
    }
    setScriptPreference(LocaleScriptPreference::preference(locale), store);
}

bool indicatorShowsTranscript() {
    return indicatorShowsTranscript(standard());
}
bool indicatorShowsTranscript(const UserDefaults& store) {
    // storedBool tells absence apart from a stored false, so value_or supplies the default only
    // when nothing is stored.
    return store.storedBool(Keys::indicatorShowsTranscript).value_or(false);
}
void setIndicatorShowsTranscript(bool value, UserDefaults& store) {
    store.setBool(Keys::indicatorShowsTranscript, value);
}

WaveformStyle waveformStyle() {
    return waveformStyle(standard());
}
WaveformStyle waveformStyle(const UserDefaults& store) {
    return storedEnum(store, Keys::waveformStyle, parseWaveformStyle, WaveformStyle::violet);
}
void setWaveformStyle(WaveformStyle value, UserDefaults& store) {
    store.setString(Keys::waveformStyle, toRaw(value));
}

IndicatorPosition indicatorPosition() {
    return indicatorPosition(standard());
}
IndicatorPosition indicatorPosition(const UserDefaults& store) {
    return storedEnum(store, Keys::indicatorPosition, parseIndicatorPosition,
                      IndicatorPosition::bottomCenter);
}
void setIndicatorPosition(IndicatorPosition value, UserDefaults& store) {
    store.setString(Keys::indicatorPosition, toRaw(value));
}

AnswerPanelAppearance answerPanelAppearance() {
    return answerPanelAppearance(standard());
}
AnswerPanelAppearance answerPanelAppearance(const UserDefaults& store) {
    return storedEnum(store, Keys::answerPanelAppearance, parseAnswerPanelAppearance,
                      AnswerPanelAppearance::automatic);
}
void setAnswerPanelAppearance(AnswerPanelAppearance value, UserDefaults& store) {
    store.setString(Keys::answerPanelAppearance, toRaw(value));
}

AppTheme appTheme() {
    return appTheme(standard());
}
AppTheme appTheme(const UserDefaults& store) {
    return storedEnum(store, Keys::appTheme, parseAppTheme, AppTheme::koi);
}
void setAppTheme(AppTheme value, UserDefaults& store) {
    store.setString(Keys::appTheme, toRaw(value));
}

QSizeF answerPanelSize() {
    return answerPanelSize(standard());
}
QSizeF answerPanelSize(const UserDefaults& store) {
    const double width = store.doubleValue(Keys::answerPanelWidth);
    const double height = store.doubleValue(Keys::answerPanelHeight);
    // A side at 0 or below, or NaN (NaN > 0 is false), gives the default size instead of being
    // raised to the minimum as clamped would do.
    if (width > 0 && height > 0) {
        return AnswerPanelLayout::clamped(width, height);
    }
    return AnswerPanelLayout::defaultSize;
}
void setAnswerPanelSize(double width, double height, UserDefaults& store) {
    // Clamping before the write keeps stored values inside the limits; e.g. 2000×100 is stored as
    // 1100×360.
    const QSizeF size = AnswerPanelLayout::clamped(width, height);
    store.setDouble(Keys::answerPanelWidth, size.width());
    store.setDouble(Keys::answerPanelHeight, size.height());
}

bool transcriptRetention() {
    return transcriptRetention(standard());
}
bool transcriptRetention(const UserDefaults& store) {
    // store.boolean has no separate default, so an absent key reads as false, unlike the
    // storedBool getters above.
    return store.boolean(Keys::transcriptRetention);
}
void setTranscriptRetention(bool value, UserDefaults& store) {
    store.setBool(Keys::transcriptRetention, value);
}

QStringList languageHints() {
    return languageHints(standard());
}
QStringList languageHints(const UserDefaults& store) {
    const auto stored = store.stringList(Keys::languageHints);
    // An empty stored list counts as absent, so storing an empty list reads back as the defaults
    // here while configuredLanguageHints returns it empty.
    if (!stored || stored->isEmpty()) {
        return LanguageHints::defaultHints();
    }
    return *stored;
}
QStringList configuredLanguageHints(const UserDefaults& store) {
    return store.stringList(Keys::languageHints).value_or(QStringList());
}
void setLanguageHints(const QStringList& hints, UserDefaults& store) {
    store.setStringList(Keys::languageHints, hints);
}

HotkeyActivationMode activationMode() {
    return activationMode(standard());
}
HotkeyActivationMode activationMode(const UserDefaults& store) {
    return storedEnum(store, Keys::activationMode, parseHotkeyActivationMode,
                      kDefaultHotkeyActivationMode);
}
void setActivationMode(HotkeyActivationMode mode, UserDefaults& store) {
    store.setString(Keys::activationMode, toRaw(mode));
}

QString translationTargetLanguage() {
    return translationTargetLanguage(standard());
}
QString translationTargetLanguage(const UserDefaults& store) {
    return storedString(store, Keys::translationTargetLanguage);
}
void setTranslationTargetLanguage(const QString& code, UserDefaults& store) {
    store.setString(Keys::translationTargetLanguage, code);
}

bool polishedPhrasing() {
    return polishedPhrasing(standard());
}
bool polishedPhrasing(const UserDefaults& store) {
    return store.boolean(Keys::polishedPhrasing);
}
void setPolishedPhrasing(bool value, UserDefaults& store) {
    store.setBool(Keys::polishedPhrasing, value);
}

QString styleNotes() {
    return styleNotes(standard());
}
QString styleNotes(const UserDefaults& store) {
    return storedString(store, Keys::styleNotes);
}
void setStyleNotes(const QString& notes, UserDefaults& store) {
    store.setString(Keys::styleNotes, notes);
}

QString toneOverride() {
    return toneOverride(standard());
}
QString toneOverride(const UserDefaults& store) {
    // Only an exactly empty string maps to "auto"; a string of spaces comes back as stored.
    const QString stored = storedString(store, Keys::toneOverride);
    return stored.isEmpty() ? QStringLiteral("auto") : stored;
}
void setToneOverride(const QString& tone, UserDefaults& store) {
    store.setString(Keys::toneOverride, tone);
}

bool showInDock() {
    return showInDock(standard());
}
bool showInDock(const UserDefaults& store) {
    return store.storedBool(Keys::showInDock).value_or(true);
}
void setShowInDock(bool value, UserDefaults& store) {
    store.setBool(Keys::showInDock, value);
}

QMap<QString, QString> appToneOverrides() {
    return appToneOverrides(standard());
}
QMap<QString, QString> appToneOverrides(const UserDefaults& store) {
    // One non-string value rejects the whole dictionary instead of dropping that entry, so a
    // partly unreadable map reads as no overrides at all.
    const auto stored = store.dictionary(Keys::appToneOverrides);
    if (!stored) {
        return {};
    }
    QMap<QString, QString> overrides;
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        if (it.value().typeId() != QMetaType::QString) {
            return {};
        }
        overrides.insert(it.key(), it.value().toString());
    }
    return overrides;
}
void setAppToneOverrides(const QMap<QString, QString>& overrides, UserDefaults& store) {
    store.setStringMap(Keys::appToneOverrides, overrides);
}

QString interfaceLanguage() {
    return interfaceLanguage(standard());
}
QString interfaceLanguage(const UserDefaults& store) {
    // Trimmed on read as well as on write, so a value stored with surrounding spaces by other
    // means comes back in the same form setInterfaceLanguage stores.
    return Text::trim(storedString(store, Keys::interfaceLanguage));
}
void setInterfaceLanguage(const QString& code, UserDefaults& store) {
    const QString trimmed = Text::trim(code);
    // Removing instead of storing an empty string leaves the key absent, the same state as a
    // language never set.
    if (trimmed.isEmpty()) {
        store.remove(Keys::interfaceLanguage);
    } else {
        store.setString(Keys::interfaceLanguage, trimmed);
    }
    // appleLanguagesValue trims again and returns nothing exactly when `trimmed` is empty, so this
    // branch always matches the one above.
    if (const auto languages = appleLanguagesValue(trimmed)) {
        store.setStringList(Keys::appleLanguages, *languages);
    } else {
        store.remove(Keys::appleLanguages);
    }
}
std::optional<QStringList> appleLanguagesValue(const QString& code) {
    const QString trimmed = Text::trim(code);
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return QStringList{trimmed};
}

qint64 onboardingCompletedVersion() {
    return onboardingCompletedVersion(standard());
}
qint64 onboardingCompletedVersion(const UserDefaults& store) {
    // The same coercing integer read as the other counters, so a missing key gives 0, below
    // currentOnboardingVersion.
    return store.integer(Keys::onboardingCompletedVersion);
}
void setOnboardingCompletedVersion(qint64 version, UserDefaults& store) {
    store.setInteger(Keys::onboardingCompletedVersion, version);
}

qint64 updateNoticeAnsweredAt() {
    return updateNoticeAnsweredAt(standard());
}
qint64 updateNoticeAnsweredAt(const UserDefaults& store) {
    return store.integer(Keys::updateNoticeAnsweredAt);
}
void setUpdateNoticeAnsweredAt(qint64 seconds, UserDefaults& store) {
    store.setInteger(Keys::updateNoticeAnsweredAt, seconds);
}

}  // namespace halvoro::AppPreferences
