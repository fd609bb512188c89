/*
 * Builds the cleanup request from a finished session. It uses the given or app-default tone in raw
 * form, the most frequent segment language ("en" when there is none), the dictionary terms, and
 * the script preference.
 */
#include "LLM/CleanupRequestContext.h"

#include "LLM/DominantLanguage.h"

namespace halvoro {

CleanupRequestBody CleanupRequestContext::makeBody(const QString& transcript,
                                                   std::optional<Tone> tone) const {
    // appDefaultTone(bundleID) is evaluated even when a tone is given, because value_or's argument
    // is computed before the call.
    return CleanupRequestBody{transcript, toRaw(tone.value_or(appDefaultTone(bundleID))),
                              dominantLanguage(segmentLanguages), dictionaryTerms,
                              scriptPreference};
}

}  // namespace halvoro
