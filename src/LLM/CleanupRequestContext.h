#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "LLM/CleanupRequestBody.h"
#include "LLM/Tone.h"

namespace halvoro {

// What a finished "Dictate" session contributes to its cleanup request.
struct CleanupRequestContext {
    std::optional<QString> bundleID;
    QStringList segmentLanguages;  // in arrival order; segments without a language add none
    QStringList dictionaryTerms;
    QString scriptPreference;  // "simplified" or "traditional"

    bool operator==(const CleanupRequestContext&) const = default;

    // Without a tone, the built-in tone of `bundleID`. The transcript is taken as given.
    CleanupRequestBody makeBody(const QString& transcript, std::optional<Tone> tone) const;
};

}  // namespace halvoro
