/*
 * Converts tones to and from raw strings and picks the tone for a request. It tries, in order, a
 * per-application override for the given identifier, the global preference, and a built-in table
 * of application identifiers, and falls back to neutral.
 */
#include "LLM/Tone.h"

#include "Support/RawEnum.h"

namespace halvoro {

namespace {

// toRaw and parseTone both read this one table.
constexpr std::pair<Tone, const char*> kToneNames[] = {
    {Tone::formal, "formal"},
    {Tone::neutral, "neutral"},
    {Tone::casual, "casual"},
};

}  // namespace

QString toRaw(Tone tone) {
    return RawEnum::toRaw(kToneNames, tone);
}

std::optional<Tone> parseTone(QStringView raw) {
    return RawEnum::parse(kToneNames, raw);
}

const std::vector<std::pair<QString, Tone>>& toneAppDefaults() {
    // Built once on the first call as a function-local static; appDefaultTone searches it linearly
    // with exact, case-sensitive matches.
    static const std::vector<std::pair<QString, Tone>> table{
        {QStringLiteral("com.apple.mail"), Tone::formal},
        {QStringLiteral("com.microsoft.Outlook"), Tone::formal},
        {QStringLiteral("com.microsoft.Word"), Tone::formal},
        {QStringLiteral("com.apple.iWork.Pages"), Tone::formal},
        {QStringLiteral("com.tinyspeck.slackmacgap"), Tone::neutral},
        {QStringLiteral("com.microsoft.VSCode"), Tone::neutral},
        {QStringLiteral("com.apple.dt.Xcode"), Tone::neutral},
        {QStringLiteral("com.apple.Terminal"), Tone::neutral},
        {QStringLiteral("notion.id"), Tone::neutral},
        {QStringLiteral("com.google.Chrome"), Tone::neutral},
        {QStringLiteral("com.apple.MobileSMS"), Tone::casual},
        {QStringLiteral("net.whatsapp.WhatsApp"), Tone::casual},
        // The same applications on this desktop, by the identifiers the front window gives:
        // desktop-file ids of the Debian packages and Flatpak application ids.
        {QStringLiteral("slack"), Tone::neutral},
        {QStringLiteral("com.slack.Slack"), Tone::neutral},
        {QStringLiteral("code"), Tone::neutral},
        {QStringLiteral("com.visualstudio.code"), Tone::neutral},
        {QStringLiteral("google-chrome"), Tone::neutral},
        {QStringLiteral("chromium"), Tone::neutral},
        {QStringLiteral("chromium-browser"), Tone::neutral},
    };
    return table;
}

Tone appDefaultTone(const std::optional<QString>& bundleID) {
    // A missing identifier and an identifier absent from the table both give neutral.
    if (!bundleID) {
        return Tone::neutral;
    }
    // The first equal key wins, so a duplicate key further down would never be used.
    for (const auto& [key, tone] : toneAppDefaults()) {
        if (key == *bundleID) {
            return tone;
        }
    }
    return Tone::neutral;
}

Tone resolveTone(const std::optional<QString>& bundleID,
                 const QMap<QString, QString>& appToneOverrides, const QString& globalTone) {
    // An override that is not an exact tone name fails parseTone and falls through to the global
    // tone instead of stopping the lookup.
    if (bundleID && !appToneOverrides.isEmpty()) {
        const auto it = appToneOverrides.constFind(*bundleID);
        if (it != appToneOverrides.constEnd()) {
            if (auto tone = parseTone(*it)) {
                return *tone;
            }
        }
    }
    // The auto value skips straight to the table, and so does an unparseable value: "Formal" with
    // a capital also ends up with the table's tone.
    if (globalTone != kToneAutoRawValue) {
        if (auto tone = parseTone(globalTone)) {
            return *tone;
        }
    }
    // Also reached with no bundleID, in which case appDefaultTone returns neutral.
    return appDefaultTone(bundleID);
}

}  // namespace halvoro
