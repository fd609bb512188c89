#pragma once

#include <QString>

namespace halvoro {

// The sentences the walkthrough's practice and demonstration steps give the user, for one
// interface language. Data, not translations: shown exactly as they stand.
struct OnboardingSamples {
    QString dictate;
    QString showcaseFillers;
    QString showcaseLists;
    QString translateReadPrimary;
    QString translateReadEnglish;
    QString askPrimary;
    QString askEnglish;
    QString askAnythingPrimary;
    QString askAnythingEnglish;
    QString explainDraft;
    QString explainTerm;
    QString explainCommandPrimary;
    QString explainCommandEnglish;
    QString rewriteDraft;
    QString rewriteCommand;
    bool hasPrimaryLanguage = false;
    QString primaryLanguageLabel;
    QString primaryLanguageCode;

    // The set for the interface language the application runs in.
    static OnboardingSamples current();
    // The set for a localization code: "zh-Hant", "zh-Hans", "ja", "ko" and "es" have
    // their own; anything else gets the English set.
    static OnboardingSamples forLocalization(const QString& localization);

    bool operator==(const OnboardingSamples&) const = default;
};

}  // namespace halvoro
