#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "LLM/SSEEvent.h"

namespace halvoro {

// Turns the lines of one event-stream body into events. Deliberately narrower than the
// public standard, because the backend speaks only this subset:
// - "event: " and "data: " need exactly one blank after the colon;
// - a second "data: " line replaces the pending payload (payloads are single lines);
// - there is no default event name: data without a name is never delivered;
// - a comment line is delivered at once as an event named ":";
// - every other line is ignored.
// A pending pair is delivered by the next empty line, the next "event: " line, or flush().
class SSEParser {
  public:
    // One line without its terminator; returns at most one event.
    std::optional<SSEEvent> feed(QStringView line);
    // Called once when the body has ended; leaves the parser empty.
    std::optional<SSEEvent> flush();

    const std::optional<QString>& pendingEvent() const { return pendingEvent_; }
    const std::optional<QString>& pendingData() const { return pendingData_; }

  private:
    std::optional<SSEEvent> takePair();

    std::optional<QString> pendingEvent_;
    std::optional<QString> pendingData_;
};

}  // namespace halvoro
