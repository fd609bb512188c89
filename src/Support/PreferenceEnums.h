#pragma once

#include <QString>
#include <array>
#include <optional>

namespace halvoro::AppPreferences {

// The enumerated preferences. Raw values are the case names; they are what the store
// holds. Parsing is exact and case-sensitive.

// Which Chinese characters cleanup and the assistant return.
enum class ScriptPreference { simplified, traditional };

// Colouring of the recording indicator's waveform.
enum class WaveformStyle { violet, monochrome };
inline constexpr std::array<WaveformStyle, 2> kAllWaveformStyles{WaveformStyle::violet,
                                                                 WaveformStyle::monochrome};

// Where the recording indicator sits.
enum class IndicatorPosition { bottomCenter, nearCursor };
inline constexpr std::array<IndicatorPosition, 2> kAllIndicatorPositions{
    IndicatorPosition::bottomCenter, IndicatorPosition::nearCursor};

// Whether the answer panel follows the system look or forces one.
enum class AnswerPanelAppearance { automatic, dark, light };
inline constexpr std::array<AnswerPanelAppearance, 3> kAllAnswerPanelAppearances{
    AnswerPanelAppearance::automatic, AnswerPanelAppearance::dark, AnswerPanelAppearance::light};

// The interface kit's colour palette.
enum class AppTheme { koi, classic };
inline constexpr std::array<AppTheme, 2> kAllAppThemes{AppTheme::koi, AppTheme::classic};

QString toRaw(ScriptPreference value);
QString toRaw(WaveformStyle value);
QString toRaw(IndicatorPosition value);
QString toRaw(AnswerPanelAppearance value);  // automatic is stored as "auto"
QString toRaw(AppTheme value);

std::optional<ScriptPreference> parseScriptPreference(QStringView raw);
std::optional<WaveformStyle> parseWaveformStyle(QStringView raw);
std::optional<IndicatorPosition> parseIndicatorPosition(QStringView raw);
std::optional<AnswerPanelAppearance> parseAnswerPanelAppearance(QStringView raw);
std::optional<AppTheme> parseAppTheme(QStringView raw);

}  // namespace halvoro::AppPreferences
