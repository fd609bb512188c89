#pragma once

#include <QString>

namespace halvoro {

// What the dictation session asks of the app. Main thread.
class SessionHost {
  public:
    virtual ~SessionHost() = default;
    virtual bool isSignedIn() const = 0;
    virtual void showMainWindow() = 0;
    virtual void promptForPermission(const QString& title, const QString& message,
                                     const QString& pane) = 0;
    // Forced sign-out after the backend rejected the session, then the main window.
    virtual void handleSessionExpired() = 0;
    // While a modal window of the app holds the keyboard focus no session may start: a
    // dictation would type into it. Its name for the log, or empty when none does.
    virtual QString modalWindowShowing() const = 0;
    // The stored dictionary changed: reload it everywhere it is used, the session included.
    virtual void dictionaryChanged() = 0;
};

}  // namespace halvoro
