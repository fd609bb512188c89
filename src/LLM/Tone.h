#pragma once

#include <QMap>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace halvoro {

// The writing tone of cleanup and assistant requests; raw values are the case names.
enum class Tone { formal, neutral, casual };

QString toRaw(Tone tone);
// Exact, case-sensitive; "auto" and anything else give no tone.
std::optional<Tone> parseTone(QStringView raw);

// What the tone preferences store when no explicit tone is chosen. Not a tone.
inline const QString kToneAutoRawValue = QStringLiteral("auto");

// The built-in per-application tones, keyed by exact bundle identifier.
const std::vector<std::pair<QString, Tone>>& toneAppDefaults();

// The tone of `bundleID` in the built-in table; `neutral` when absent or unknown.
Tone appDefaultTone(const std::optional<QString>& bundleID);

// A valid per-application override, then a valid global tone, then the built-in table,
// then `neutral`.
Tone resolveTone(const std::optional<QString>& bundleID,
                 const QMap<QString, QString>& appToneOverrides, const QString& globalTone);

}  // namespace halvoro
