/*
 * Runs the app's test entry as a child process against local fakes, then inspects what it printed
 * and stored. `prepare` comes first: it starts the sign-in fake, saves a session in the keyring,
 * seeds the preferences and starts the tray watcher. `launch` then starts the process with the
 * peers' URLs and waits for its startup lines. `output` gathers all printed text into `log_`, and
 * every waiting helper calls it, so text that has been read once stays searchable. The store
 * readers open the database file directly and wait on its asynchronous query.
 */
#include "DictationApp.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

#include "Auth/KeychainSessionStorage.h"
#include "DictationDesktop.h"
#include "Platform/UserDefaults.h"
#include "Store/LocalStore.h"
#include "Support/AppPreferences.h"
#include "support/TestUtil.h"

namespace halvoro::test {

using namespace std::chrono_literals;

DictationApp::DictationApp() = default;

// Kills rather than terminates, so destruction does not wait on a clean shutdown; it waits at most
// five seconds for the exit.
DictationApp::~DictationApp() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// Writes `why` on every failure, so callers must pass a valid pointer; each failure stops the
// steps after it.
bool DictationApp::prepare(QString* why) {
    if (!home_.isValid() || !auth.start()) {
        *why = "no home folder or sign-in service";
        return false;
    }
    auth.addUser("ada@example.com", "password");
    // The session expires an hour from now.
    session = auth.issueSession("ada@example.com", QDateTime::currentDateTimeUtc().addSecs(3600));
    // A failed save returns before the run folder and preferences are written.
    if (!KeychainSessionStorage("com.halvoro.Halvoro.auth", "session").save(session)) {
        *why = "the session could not be saved in the keyring";
        return false;
    }
    QDir(home()).mkpath("run");
    // Owner-only access: read, write and search for the owner, nothing for others.
    QFile::setPermissions(home() + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        UserDefaults defaults(preferencesPath());
        AppPreferences::setOnboardingCompletedVersion(3, defaults);
        AppPreferences::setTranscriptRetention(true, defaults);
        AppPreferences::setActivationMode(HotkeyActivationMode::holdToTalk, defaults);
        AppPreferences::saveActionBindings(
            {{"default-dictate", ActionKind::dictate, ModifierHotkey::rightCommand, true, true},
             {"default-ask", ActionKind::ask, ModifierHotkey::rightShift, true, true}},
            defaults);
    }  // saved when it goes
    // Created on the session bus; when its start fails, `watcher_` is still set but `prepare`
    // returns false.
    watcher_ = std::make_unique<FakeTrayWatcher>(QDBusConnection::sessionBus());
    if (!watcher_->start()) {
        *why = "the tray watcher did not start";
        return false;
    }
    return true;
}

bool DictationApp::launch(const QStringList& arguments, bool signedIn) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_LOGGING_RULES", "com.halvoro.*=true");
    env.remove("WAYLAND_DISPLAY");
    // Inserted last, so these variables override both the inherited ones and the three set above.
    env.insert(extraEnvironment_);
    process_.setProcessEnvironment(env);
    // Taken before starting, so the waits below match only lines printed by this start, while
    // `log_` keeps any earlier launch's lines.
    const qsizetype mark = output().size();
    // Merging stderr into stdout lets one `readAll` collect the app's logging lines too.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // The fixed options come first and the caller's `arguments` follow them.
    process_.start(HALVORO_TEST_APP,
                   QStringList{"--home=" + home(), "--auth-url=" + auth.baseURL().toString(),
                               "--auth-key=" + auth.apiKey(), "--asr-url=" + asr.url().toString(),
                               "--cleanup-url=" + cleanup.url().toString(),
                               "--assist-url=" + assist.url("/v1/assist").toString()} +
                       arguments);
    if (!process_.waitForStarted(10000)) {
        return false;
    }
    // A launch after an earlier one in the same home waits for this start's own lines.
    const auto printed = [this, mark](const QString& text, std::chrono::milliseconds timeout) {
        return waitUntil([&] { return output().indexOf(text, mark) >= 0; }, timeout);
    };
    // With `signedIn` false, only the key monitor line is awaited; on either timeout the thread
    // stacks are appended to the log for diagnosis.
    if (!printed("Event tap installed", 40s) ||
        (signedIn && !printed("auth restored session", 20s))) {
        log_ += threads();
        return false;
    }
    // A half-second settle after the startup lines, before the caller goes on.
    spin(500ms);
    return true;
}

bool DictationApp::quit() {
    // Returns false when the app still runs after 15 seconds, without killing it; the destructor
    // does that.
    process_.terminate();
    return waitUntil([&] { return process_.state() == QProcess::NotRunning; }, 15s);
}

// For example, output holding "event loop stall: 12 ms" and then "event loop stall: 340 ms" gives
// 340 ms, whatever their order.
std::chrono::milliseconds DictationApp::longestStall(const QString& output) {
    static const QRegularExpression line(QStringLiteral("event loop stall: (\\d+) ms"));
    qint64 longest = 0;
    for (const QRegularExpressionMatch& match : line.globalMatch(output)) {
        longest = std::max(longest, match.captured(1).toLongLong());
    }
    return std::chrono::milliseconds(longest);
}

QString DictationApp::output() {
    // Appends only the unread bytes, so each byte is taken once and every call returns the whole
    // history.
    log_ += QString::fromLocal8Bit(process_.readAll());
    return log_;
}

bool DictationApp::waitForOutput(const QString& text, std::chrono::milliseconds timeout) {
    return waitUntil([&] { return output().contains(text); }, timeout);
}

bool DictationApp::awaitOutput(const QString& text, qsizetype from,
                               std::chrono::milliseconds timeout) {
    // Text already printed returns at once without entering the loop.
    if (output().indexOf(text, from) >= 0) {
        return true;
    }
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    // The loop ends on the deadline, on the process finishing, or on new output that contains
    // `text`.
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process_, &QProcess::readyRead, &loop, [&] {
        if (output().indexOf(text, from) >= 0) {
            loop.quit();
        }
    });
    deadline.start(timeout);
    loop.exec();
    // Checked again after the loop, so output that arrived together with the deadline or the exit
    // still counts.
    return output().indexOf(text, from) >= 0;
}

// Each search starts after the end of the previous match. For example, `["a", "b"]` in "b a" finds
// "a" at 2, then no "b" from 3, so the result is false. An empty list gives true.
bool DictationApp::printedInOrder(const QStringList& lines) {
    const QString all = output();
    qsizetype from = 0;
    for (const QString& line : lines) {
        from = all.indexOf(line, from);
        if (from < 0) {
            return false;
        }
        from += line.size();
    }
    return true;
}

bool DictationApp::clickMenuEntry(const QString& label) {
    // False when `prepare` never created the watcher.
    return watcher_ && watcher_->clickMenuEntry(label);
}

bool DictationApp::closePermissionsAlone() {
    const QString name = QStringLiteral("^Welcome to Halvoro$");
    // Returns true without acting once a close has succeeded, or when the log holds no safety-net
    // line.
    if (closedPermissionsAlone_ || !output().contains("presenting permissions safety net")) {
        return true;
    }
    // Its one step's primary button closes it.
    QString safetyNet;
    // Each step runs only if the one before it succeeded: wait for the window, press Return in it,
    // then wait for it to vanish. A failure leaves the flag false, so a later call tries again.
    closedPermissionsAlone_ =
        waitUntil([&] { return !(safetyNet = DictationDesktop::windowNamed(name)).isEmpty(); },
                  10s) &&
        DictationDesktop::pressIn(safetyNet, "Return") &&
        waitUntil([&] { return DictationDesktop::windowNamed(name).isEmpty(); }, 10s);
    return closedPermissionsAlone_;
}

QString DictationApp::openWalkthrough(int steps) {
    const QString name = QStringLiteral("^Welcome to Halvoro$");
    // Either failure returns empty before any window search.
    if (!closePermissionsAlone() || !clickMenuEntry(QString::fromUtf8("Welcome Guide…"))) {
        return {};
    }
    QString window;
    if (!waitUntil([&] { return !(window = DictationDesktop::windowNamed(name)).isEmpty(); },
                   10s)) {
        return {};
    }
    // Each Return moves on one step; a failed key press returns empty rather than a partly
    // advanced window's id.
    for (int step = 0; step < steps; ++step) {
        if (!DictationDesktop::pressIn(window, "Return")) {
            return {};
        }
    }
    return window;
}

std::optional<std::vector<DictationLogEntry>> DictationApp::loggedRows() const {
    // Opens its own handle on the store file; nothing here checks that the app has exited.
    auto store = LocalStore::open(QUrl::fromLocalFile(storePath()));
    if (!store) {
        return std::nullopt;
    }
    QObject context;
    // Stays empty until the callback runs; `waitUntil` polls it with its default timeout.
    std::optional<DbResult<std::vector<DictationLogEntry>>> answer;
    (*store)
        ->dictationLog.entries(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 100)
        .then(&context, [&answer](DbResult<std::vector<DictationLogEntry>> result) {
            answer = std::move(result);
        });
    // None both when the wait times out and when the result holds a database error.
    if (!waitUntil([&] { return answer.has_value(); }) || !*answer) {
        return std::nullopt;
    }
    // Moves the vector out of the result held in the optional.
    return std::move(**answer);
}

std::optional<std::vector<CorrectionEntry>> DictationApp::corrections(
    const QString& dictationID) const {
    auto store = LocalStore::open(QUrl::fromLocalFile(storePath()));
    if (!store) {
        return std::nullopt;
    }
    QObject context;
    std::optional<DbResult<std::vector<CorrectionEntry>>> answer;
    (*store)
        ->corrections.entries(dictationID)
        .then(&context, [&answer](DbResult<std::vector<CorrectionEntry>> result) {
            answer = std::move(result);
        });
    // Same handling as `loggedRows`: none on timeout or on a database error.
    if (!waitUntil([&] { return answer.has_value(); }) || !*answer) {
        return std::nullopt;
    }
    return std::move(**answer);
}

QString DictationApp::threads() {
    QProcess gdb;
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    // Attaches gdb to the running app and prints at most twelve frames per thread; it waits up to
    // 30 seconds for gdb.
    gdb.start("gdb", {"-p", QString::number(process_.processId()), "-batch", "-ex",
                      "thread apply all bt 12"});
    gdb.waitForFinished(30000);
    return QString::fromLocal8Bit(gdb.readAllStandardOutput());
}

}  // namespace halvoro::test
