#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "Auth/AuthSession.h"
#include "EventStreamPeer.h"
#include "FakeAuthService.h"
#include "FakeTrayWatcher.h"
#include "Store/CorrectionEntry.h"
#include "Store/DictationLogEntry.h"
#include "support/ASR/ASRTestPeer.h"

namespace halvoro::test {

// The app under test on a `DictationDesktop`: the test entry with a home of its own whose
// preferences say the walkthrough is done, transcripts are kept, keys are held to talk,
// Dictate is on Right Super and Ask on Right Shift; a signed-in user whose session is in
// the keyring; loopback peers for recognition, cleanup and the assistant; a tray watcher.
// Tests script the peers, then `launch`.
class DictationApp {
  public:
    DictationApp();
    ~DictationApp();  // kills the app if it still runs

    // The sign-in service, the user's session in the keyring, the seeded preferences and
    // the tray watcher; false with `why` when one of them failed. Before `launch`.
    bool prepare(QString* why);
    // Starts the app with `arguments` added and waits until its key monitor and sign-in
    // are up (the saved session restored, unless `signedIn` is false); false (and the
    // output) when they are not.
    bool launch(const QStringList& arguments = {}, bool signedIn = true);
    // An environment variable the app is launched with.
    void setEnvironment(const QString& name, const QString& value) {
        extraEnvironment_.insert(name, value);
    }
    // Sends the quit request (SIGTERM) and waits for the process to end.
    bool quit();

    QString home() const { return home_.path(); }
    QString preferencesPath() const { return home() + "/.config/Halvoro/preferences.json"; }
    QString storePath() const { return home() + "/.local/share/Halvoro/store.db"; }
    // Everything the app printed so far.
    QString output();
    bool waitForOutput(const QString& text, std::chrono::milliseconds timeout);
    // Whether `text` shows in the output at or after `from` within `timeout`; the event loop
    // sleeps until the app writes, so a measurement is not shared with a spinning wait.
    bool awaitOutput(const QString& text, qsizetype from, std::chrono::milliseconds timeout);
    // Whether the output holds `lines` in this order.
    bool printedInOrder(const QStringList& lines);
    // The longest main-thread stall in `output`, from the lines a launch with "--lag-probe"
    // prints ("event loop stall: N ms"); zero when there are none.
    static std::chrono::milliseconds longestStall(const QString& output);
    // Every thread's stack of the app, for a launch that does not come up.
    QString threads();
    qint64 processId() const { return process_.processId(); }

    // Clicks the entry labelled `label` in the app's tray menu, as a desktop panel does;
    // false when the app has no tray item or no such entry.
    bool clickMenuEntry(const QString& label);
    // Closes the permissions window a launch shows alone when the private desktop lacks a
    // permission (that window would keep its mode); true when there is none or it closed.
    bool closePermissionsAlone();
    // Opens the full walkthrough from the tray menu and moves on `steps` times with Return;
    // the window's id, or empty when it did not open.
    QString openWalkthrough(int steps);
    // The dictation log's rows in the app's store; none when the store cannot be read.
    // After `quit`.
    std::optional<std::vector<DictationLogEntry>> loggedRows() const;
    // The corrections recorded for the dictation `dictationID`; none when the store cannot
    // be read. After `quit`.
    std::optional<std::vector<CorrectionEntry>> corrections(const QString& dictationID) const;

    FakeAuthService auth;
    ASRTestPeer asr;
    EventStreamPeer cleanup;
    EventStreamPeer assist;
    AuthSession session;

  private:
    QTemporaryDir home_;
    std::unique_ptr<FakeTrayWatcher> watcher_;
    QProcessEnvironment extraEnvironment_;
    QProcess process_;
    QString log_;
    bool closedPermissionsAlone_ = false;
};

}  // namespace halvoro::test
