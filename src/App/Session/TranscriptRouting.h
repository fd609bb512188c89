#pragma once

#include <QString>

#include "Support/ActionKind.h"

namespace halvoro {

class CleanupAndAssistRuns;
class SessionAlerts;
class UserDefaults;
struct SessionDictionary;
struct SessionValues;

// Turns the finished transcript into the request of its action: "Dictate" to the cleanup
// (or, with polished phrasing, the assistant's polish), "Translate", "Polish" and "Ask" to
// the assistant. An empty transcript or a missing setting ends the dictation here. Main
// thread.
class TranscriptRouting {
  public:
    TranscriptRouting(UserDefaults& defaults, SessionValues& values,
                      const SessionDictionary& dictionary, SessionAlerts& alerts,
                      CleanupAndAssistRuns& runs);

    void routeTranscript(ActionKind action);
    // The final segments joined and trimmed.
    QString transcript() const;

  private:
    void finishDictate();
    void finishTranslate();
    void finishPolish();
    void finishAsk();

    UserDefaults& defaults_;
    SessionValues& values_;
    const SessionDictionary& dictionary_;
    SessionAlerts& alerts_;
    CleanupAndAssistRuns& runs_;
};

}  // namespace halvoro
