/*
 * Maps each enumerated preference to and from the string the store holds. Each enumeration has one
 * table of {case, raw value} pairs, and both its toRaw and its parse use that same table, so a
 * value written by toRaw always parses back to the same case. The generic scans in RawEnum do the
 * lookups; this file only picks the table.
 */
#include "Support/PreferenceEnums.h"

#include "Support/RawEnum.h"

namespace halvoro::AppPreferences {

namespace {

constexpr std::pair<ScriptPreference, const char*> kScripts[] = {
    {ScriptPreference::simplified, "simplified"},
    {ScriptPreference::traditional, "traditional"},
};
constexpr std::pair<WaveformStyle, const char*> kWaveforms[] = {
    {WaveformStyle::violet, "violet"},
    {WaveformStyle::monochrome, "monochrome"},
};
constexpr std::pair<IndicatorPosition, const char*> kPositions[] = {
    {IndicatorPosition::bottomCenter, "bottomCenter"},
    {IndicatorPosition::nearCursor, "nearCursor"},
};
// automatic is stored as "auto", so parseAnswerPanelAppearance("automatic") returns none.
constexpr std::pair<AnswerPanelAppearance, const char*> kAppearances[] = {
    {AnswerPanelAppearance::automatic, "auto"},
    {AnswerPanelAppearance::dark, "dark"},
    {AnswerPanelAppearance::light, "light"},
};
constexpr std::pair<AppTheme, const char*> kThemes[] = {
    {AppTheme::koi, "koi"},
    {AppTheme::classic, "classic"},
};

}  // namespace

// A case missing from its table would come back as an empty string, which no parse function
// accepts.
QString toRaw(ScriptPreference value) {
    return RawEnum::toRaw(kScripts, value);
}
QString toRaw(WaveformStyle value) {
    return RawEnum::toRaw(kWaveforms, value);
}
QString toRaw(IndicatorPosition value) {
    return RawEnum::toRaw(kPositions, value);
}
QString toRaw(AnswerPanelAppearance value) {
    return RawEnum::toRaw(kAppearances, value);
}
QString toRaw(AppTheme value) {
    return RawEnum::toRaw(kThemes, value);
}

// The match is exact: "Simplified" or " simplified" gives none, and the caller has to pick a
// default.
std::optional<ScriptPreference> parseScriptPreference(QStringView raw) {
    return RawEnum::parse(kScripts, raw);
}
std::optional<WaveformStyle> parseWaveformStyle(QStringView raw) {
    return RawEnum::parse(kWaveforms, raw);
}
std::optional<IndicatorPosition> parseIndicatorPosition(QStringView raw) {
    return RawEnum::parse(kPositions, raw);
}
std::optional<AnswerPanelAppearance> parseAnswerPanelAppearance(QStringView raw) {
    return RawEnum::parse(kAppearances, raw);
}
std::optional<AppTheme> parseAppTheme(QStringView raw) {
    return RawEnum::parse(kThemes, raw);
}

}  // namespace halvoro::AppPreferences
