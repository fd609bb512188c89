/*
 * Decides whether a finished cleanup text should be inserted. It trims blanks from both ends as a
 * view over the text, and treats an empty result or the backend's sentinel as nothing to insert.
 */
#include "LLM/CleanupOutcome.h"

#include "Support/Text.h"

namespace halvoro {

namespace {

// The text without the blanks at its ends, as a view: a long answer is not copied to be
// looked at.
QStringView trimmedView(QStringView text) {
    // Width 2 marks a surrogate pair, decoded to one code point so that characters beyond the BMP
    // are judged whole.
    const auto trimmableAt = [&text](qsizetype i, qsizetype width) {
        return Text::isTrimmable(width == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                            : text[i].unicode());
    };
    qsizetype start = 0;
    while (start < text.size()) {
        // A high surrogate without a following low surrogate is judged alone as one unit.
        const qsizetype width = text[start].isHighSurrogate() && start + 1 < text.size() &&
                                        text[start + 1].isLowSurrogate()
                                    ? 2
                                    : 1;
        if (!trimmableAt(start, width)) {
            break;
        }
        start += width;
    }
    qsizetype end = text.size();
    // The trailing scan stops at start, so an all-blank text gives an empty view; for example, "
    // hi\n" gives start 2, end 4 and "hi".
    while (end > start) {
        // A low surrogate pairs only with a high surrogate at or after start, so the trailing scan
        // never reaches into what the leading scan consumed.
        const qsizetype width =
            text[end - 1].isLowSurrogate() && end - 2 >= start && text[end - 2].isHighSurrogate()
                ? 2
                : 1;
        if (!trimmableAt(end - width, width)) {
            break;
        }
        end -= width;
    }
    return text.sliced(start, end - start);
}

}  // namespace

CleanupOutcome CleanupOutcome::from(const QString& fullText) {
    const QStringView trimmed = trimmedView(fullText);
    // The sentinel must match exactly after trimming: " <EMPTY>\n" counts as empty, but "<empty>"
    // and "<EMPTY>." are inserted.
    if (trimmed.isEmpty() || trimmed == emptySentinel) {
        return {Empty{}};
    }
    // The untrimmed original is injected, not the trimmed view.
    return {Inject{fullText}};
}

}  // namespace halvoro
