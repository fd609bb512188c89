/*
 * Concatenates recognition segments with no separator and trims the result through Text::trim.
 */
#include "LLM/Transcript.h"

#include "Support/Text.h"

namespace halvoro::Transcript {

QString join(const QStringList& segments) {
    return Text::trim(segments.join(QString()));
}

}  // namespace halvoro::Transcript
