#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "Store/DictionaryEntry.h"

namespace halvoro {

class AccessTokenProvider;
class LocalStore;

// The dictation session as the app drives it: it owns the hotkey monitor, the capture,
// recognition, cleanup, assistant and injection services. Main thread.
class DictationSession {
  public:
    virtual ~DictationSession() = default;
    // Builds and starts the session's services; `tokens` outlives the session.
    virtual void launch(AccessTokenProvider& tokens) = 0;
    // A dictation runs or the microphone is captured for one.
    virtual bool isBusy() const = 0;
    // From the end of a dictation's recording until its words are in the application, or it
    // ended otherwise: recognition, the cleanup or assistant run (an answer streaming into
    // the panel too), the insertion, an answer inserted from the panel. Apart from
    // `isBusy`, which keeps guarding keys and windows: the session is over meanwhile.
    virtual bool isInsertionPending() const = 0;
    // The microphone is captured for a dictation.
    virtual bool isCapturing() const = 0;
    virtual void stopCapture() = 0;
    virtual void cancelSession() = 0;
    // Rebuilds the per-action activations from the stored bindings and activation mode.
    virtual void applyHotkeyBindings() = 0;
    // Rebinds the running hotkey monitor to the stored bindings.
    virtual void rebindHotkeys() = 0;
    // The store to log dictations and capture corrections in; none while it is not open
    // or not verified for the signed-in account.
    virtual void setStore(std::shared_ptr<LocalStore> store) = 0;
    virtual void setDictionary(const QStringList& terms,
                               const std::vector<DictionaryEntry>& entries) = 0;
    // Before a quit: lets an insertion under way end, for a bounded time, so that its
    // dictation-log row is queued; then calls `done` on the main thread.
    virtual void finishPending(std::function<void()> done) = 0;
};

}  // namespace halvoro
