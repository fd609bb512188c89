/*
 * Turns event-stream lines into events by holding at most one pending name and one pending
 * payload. takePair delivers an event only when both are present, and it clears both either way.
 * An event line flushes the previous pair before starting its own, and comment lines bypass the
 * pair.
 */
#include "LLM/SSEParser.h"

namespace halvoro {

namespace {

const QLatin1StringView kEventPrefix("event: ");
const QLatin1StringView kDataPrefix("data: ");

bool isBlank(QChar c) {
    // Separator_Space covers the Unicode Zs spaces; TAB is a control character, so it is tested
    // separately.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Comment text loses TAB and space separators at both ends (every Zs is in the BMP).
QString trimBlanks(QStringView text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start])) {
        ++start;
    }
    while (end > start && isBlank(text[end - 1])) {
        --end;
    }
    return text.sliced(start, end - start).toString();
}

}  // namespace

std::optional<SSEEvent> SSEParser::takePair() {
    std::optional<SSEEvent> event;
    // A name without data, or data without a name, is dropped here rather than kept.
    if (pendingEvent_ && pendingData_) {
        event = SSEEvent{*pendingEvent_, *pendingData_};
    }
    pendingEvent_.reset();
    pendingData_.reset();
    return event;
}

std::optional<SSEEvent> SSEParser::feed(QStringView line) {
    if (line.startsWith(kEventPrefix)) {
        // For example, the lines 'event: a', 'data: x', 'event: b' return {a, x} on the third line
        // and leave b pending.
        auto event = takePair();
        pendingEvent_ = line.sliced(kEventPrefix.size()).toString();
        return event;
    }
    if (line.startsWith(kDataPrefix)) {
        pendingData_ = line.sliced(kDataPrefix.size()).toString();
        return std::nullopt;
    }
    if (line.startsWith(u':')) {
        // A comment leaves the pending pair untouched, so a heartbeat between an event line and
        // its data line does not break the pair.
        return SSEEvent{SSEEvent::commentName, trimBlanks(line.sliced(1))};
    }
    if (line.isEmpty()) {
        return takePair();
    }
    return std::nullopt;
}

std::optional<SSEEvent> SSEParser::flush() {
    return takePair();
}

}  // namespace halvoro
