#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "Support/ActionKind.h"
#include "Support/PracticeOutputKind.h"

namespace halvoro {

// A walkthrough step that borrows the dictation session: the session feeds it instead of
// inserting text or showing errors in the indicator. A QObject so that the session can
// hold it in a QPointer and stop calling it once it is gone. Main thread only; every
// notification's default ignores it.
class PracticeSink : public QObject {
  public:
    using QObject::QObject;

    // The one action whose key this step reacts to; none: no key starts a session.
    virtual std::optional<ActionKind> practiceAction() const { return std::nullopt; }
    // Whether an "Ask" press takes the front application's selected text.
    virtual bool capturesSelection() const { return false; }
    // Presses only report hotkeyPressed() and start nothing.
    virtual bool isHotkeyTest() const { return false; }

    virtual void hotkeyPressed() {}
    virtual void recordingStarted() {}
    virtual void processingStarted(const QString& spoken) { (void)spoken; }
    virtual void levelChanged(float level) { (void)level; }
    virtual void partialTranscript(const QString& text) { (void)text; }
    virtual void deliver(const QString& text, PracticeOutputKind kind) {
        (void)text;
        (void)kind;
    }
    virtual void failed(const QString& message) { (void)message; }
    virtual void reset() {}
};

}  // namespace halvoro
