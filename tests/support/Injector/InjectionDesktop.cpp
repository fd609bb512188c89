/*
 * Brings up a private desktop for the injection tests and reads what reached the applications
 * typed into there. InjectionDesktop::start starts an X server and exports its display, then the
 * session bus and the accessibility bus, then the Qt target, which is required, and the optional
 * GTK, GTK 4 and xterm targets, each failure of which is noted in missing_. AppTarget polls its
 * program's line protocol: text, key and shortcut reports update cached state, and other lines are
 * kept for start() and ask() to search. XtermTarget instead rereads a file the terminal's shell
 * fills with every byte it gets, and its clear() only moves the offset that text() and
 * controlKeys() read from.
 */
#include "InjectionDesktop.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include "AccessibilityLibraryCheck.h"
#include "ApplicationTargets.h"
#include "support/TestUtil.h"

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace halvoro::test {

namespace {

// How long each target has to report its window, for both AppTarget::start and XtermTarget::start.
constexpr auto kStartTimeout = std::chrono::seconds(20);

}  // namespace

bool InjectionTarget::waitForText(const QString& expected, std::chrono::milliseconds timeout) {
    // The predicate calls text() on each check, which for AppTarget drains the pipe and for xterm
    // rereads the file, so lazily read state stays current.
    return waitUntil([&] { return text() == expected; }, timeout);
}

std::unique_ptr<AppTarget> AppTarget::start(const QString& name, const QString& program,
                                            QString* why) {
    // Plain new because the constructor is private and std::make_unique cannot reach it.
    std::unique_ptr<AppTarget> target(new AppTarget);
    target->name_ = name;
    target->process_ = SpawnedProcess::start(program, {},
                                             {.input = true,
                                              .output = SpawnedProcess::Stream::piped,
                                              .quiet = true,
                                              .environment = injectionTargetEnvironment()});
    if (!target->process_) {
        *why = name + " did not start";
        return nullptr;
    }
    QByteArray ready;
    // The program reports "ready <window id>" once its window is up; lines before it stay in
    // lines_ and are searched again after each read().
    if (!waitUntil(
            [&] {
                target->read();
                for (const QByteArray& line : target->lines_) {
                    if (line.startsWith("ready ")) {
                        ready = line;
                        return true;
                    }
                }
                return false;
            },
            kStartTimeout)) {
        *why = name + " did not start";
        return nullptr;
    }
    // Drops the 6 bytes of "ready " and parses the rest as a decimal window id: "ready 4194311"
    // gives 4194311; a non-number gives 0.
    target->window_ = ready.mid(6).toULong();
    return target;
}

AppTarget::~AppTarget() {
    process_->closeInput();
}

void AppTarget::read() {
    // A zero wait makes read() return as soon as no whole line is pending, so callers must poll
    // it.
    while (const auto next = process_->readLine(std::chrono::milliseconds(0))) {
        const QByteArray line = next->trimmed();
        if (line.startsWith("text ")) {
            // The whole field arrives base64-encoded UTF-8 and replaces the cached text; after
            // trimmed(), an empty field comes as the bare word "text".
            text_ = QString::fromUtf8(QByteArray::fromBase64(line.mid(5)));
        } else if (line == "text") {
            text_.clear();
        } else if (line == "shortcut") {
            shortcut_ = true;
        } else if (line.startsWith("key ")) {
            keys_ << QString::fromUtf8(line.mid(4));
        } else {
            // Any other line, such as ready or an answer to ask(), piles up until ask() clears
            // lines_.
            lines_ << line;
        }
    }
}

QString AppTarget::text() {
    read();
    return text_;
}

void AppTarget::clear() {
    process_->write("clear\n");
    // Waits for the empty report so a later text() cannot return the old content; keys and the
    // shortcut flag are reset only after it.
    waitForText(QString());
    keys_.clear();
    shortcut_ = false;
}

QStringList AppTarget::controlKeys() {
    read();
    return keys_;
}

bool AppTarget::sawShortcut() {
    read();
    return shortcut_;
}

std::optional<QByteArray> AppTarget::ask(const QByteArray& command, const QByteArray& answer) {
    // Cleared first so that an answer left from an earlier command cannot match.
    lines_.clear();
    process_->write(command + "\n");
    std::optional<QByteArray> reply;
    waitUntil(
        [&] {
            read();
            for (const QByteArray& line : lines_) {
                if (line.startsWith(answer)) {
                    reply = line;
                    return true;
                }
            }
            return false;
        },
        std::chrono::seconds(20));
    // None when no matching line came within 20 seconds.
    return reply;
}

std::unique_ptr<XtermTarget> XtermTarget::start(QString* why) {
    std::unique_ptr<XtermTarget> target(new XtermTarget);
    if (!haveProgram("xterm")) {
        *why = "xterm is not installed";
        return nullptr;
    }
    const QString dir = target->dir_.path();
    // Raw mode: every byte the terminal sends goes to the file as it is, Return as CR.
    const QString script =
        QStringLiteral(
            "printf %s \"$WINDOWID\" > '%1/wid.tmp' && mv '%1/wid.tmp' '%1/wid'; "
            "stty raw -echo; exec cat > '%1/received'")
            .arg(dir);
    target->process_ = SpawnedProcess::start(
        "xterm", {"-u8", "-geometry", "80x10+0+300", "-e", "/bin/sh", "-c", script},
        {.environment = injectionTargetEnvironment()});
    QFile wid(dir + "/wid");
    // Fails when the process did not spawn, wid did not appear within the start timeout, or could
    // not be opened.
    if (!target->process_ || !waitUntil([&] { return wid.exists(); }, kStartTimeout) ||
        !wid.open(QIODevice::ReadOnly)) {
        *why = "xterm did not start";
        return nullptr;
    }
    target->window_ = wid.readAll().trimmed().toULong();
    spin(std::chrono::milliseconds(200));  // the shell reaches its cat
    return target;
}

XtermTarget::~XtermTarget() = default;

QByteArray XtermTarget::received() {
    QFile file(dir_.path() + "/received");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString XtermTarget::text() {
    // Only bytes after the last clear(), decoded as UTF-8; Return shows up as "\r" in raw mode.
    return QString::fromUtf8(received().mid(consumed_));
}

void XtermTarget::clear() {
    // Nothing is erased: with 12 bytes in the file, the next case's text() starts at byte 12.
    consumed_ = received().size();
}

QStringList XtermTarget::controlKeys() {
    QStringList keys;
    // Only CR or LF, Tab, and BS or DEL get names; other bytes are skipped, so "a\r\x7f" gives
    // Return, BackSpace.
    for (const char c : received().mid(consumed_)) {
        if (c == '\r' || c == '\n') {
            keys << "Return";
        } else if (c == '\t') {
            keys << "Tab";
        } else if (c == '\b' || c == '\x7f') {
            keys << "BackSpace";
        }
    }
    return keys;
}

std::unique_ptr<InjectionDesktop> InjectionDesktop::start(QString* why, const QString& screen) {
    std::unique_ptr<InjectionDesktop> desktop(new InjectionDesktop);
    desktop->xvfb_ = XvfbServer::start(screen);
    if (!desktop->xvfb_) {
        *why = "Xvfb did not start";
        return nullptr;
    }
    // Set before every later step, so the services, the targets and focus(), which opens the
    // display named by DISPLAY, all use the private server.
    qputenv("DISPLAY", desktop->xvfb_->display().toUtf8());
    desktop->bus_ = DbusSession::start();
    if (!desktop->bus_) {
        *why = "dbus-daemon did not start";
        return nullptr;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", desktop->bus_->address().toUtf8());
    // Unset so the accessibility bus is found through the new session bus and an inherited
    // NO_AT_BRIDGE cannot keep applications off it.
    qunsetenv("AT_SPI_BUS_ADDRESS");
    qunsetenv("NO_AT_BRIDGE");

    desktop->accessibility_ = AccessibilityBus::start(injectionTargetEnvironment(), true);
    if (!desktop->accessibility_) {
        *why = "the accessibility bus did not come up";
        return nullptr;
    }

    desktop->qt_ = AppTarget::start("Qt", INJECTOR_TARGET_APP, why);
    // The Qt target is required; `why` was already set by AppTarget::start.
    if (!desktop->qt_) {
        return nullptr;
    }
#ifdef INJECTOR_GTK_TARGET
    QString gtkWhy;
    desktop->gtk_ = AppTarget::start("GTK", INJECTOR_GTK_TARGET, &gtkWhy);
    if (!desktop->gtk_) {
        desktop->missing_ << gtkWhy;
    }
#else
    desktop->missing_ << "the GTK target was not built (no GTK 3 development files)";
#endif
#ifdef INJECTOR_GTK4_TARGET
    QString gtk4Why;
    desktop->gtk4_ = AppTarget::start("GTK 4", INJECTOR_GTK4_TARGET, &gtk4Why);
    if (!desktop->gtk4_) {
        desktop->missing_ << gtk4Why;
    }
#else
    desktop->missing_ << "the GTK 4 target was not built (no GTK 4 development files)";
#endif
    QString xtermWhy;
    desktop->xterm_ = XtermTarget::start(&xtermWhy);
    if (!desktop->xterm_) {
        desktop->missing_ << xtermWhy;
    }
    // The Qt target starts with the input focus.
    desktop->focus(*desktop->qt_);
    return desktop;
}

InjectionDesktop::~InjectionDesktop() {
    // Targets go first, while the accessibility bus, session bus and X server they use still run.
    xterm_.reset();
    gtk4_.reset();
    gtk_.reset();
    qt_.reset();
}

std::vector<InjectionTarget*> InjectionDesktop::targets() {
    // The Qt target is always first; GTK and xterm only when started; GTK 4 never.
    std::vector<InjectionTarget*> list{qt_.get()};
    if (gtk_) {
        list.push_back(gtk_.get());
    }
    if (xterm_) {
        list.push_back(xterm_.get());
    }
    return list;
}

QString InjectionDesktop::accessibilityLibraryMismatches(const std::vector<qint64>& ours) {
    const std::optional<QString> dir = accessibilityLibraryUnderTest();
    if (!dir) {
        // No other library build is under test, so there is nothing to compare.
        return {};
    }
    QStringList problems;
    const auto check = [&](qint64 pid, const QString& who, bool required) {
        const QString problem = accessibilityLibraryMismatch(pid, who, *dir, required);
        if (!problem.isEmpty()) {
            problems << problem;
        }
    };
    if (gtk_) {
        check(gtk_->processId(), "the GTK target", true);
    } else {
        // The GTK target's check is required, so its absence is reported as a mismatch.
        problems << "the GTK target is missing: " + missing_.join(", ");
    }
    // Pid 0 when the registry's process is unknown.
    check(accessibility_->registryProcessId().value_or(0), "the registry", true);
    check(QCoreApplication::applicationPid(), "the test", false);
    for (const qint64 pid : ours) {
        check(pid, "our process " + QString::number(pid), false);
    }
    return problems.join("; ");
}

void InjectionDesktop::focus(InjectionTarget& target) {
    // Each call opens and closes its own connection; when the display cannot be opened, focus is
    // silently left as it was.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return;
    }
    XRaiseWindow(display, target.window());
    XSetInputFocus(display, target.window(), RevertToParent, CurrentTime);
    // Waits until the server has handled the raise and focus before the connection closes.
    XSync(display, False);
    XCloseDisplay(display);
    spin(std::chrono::milliseconds(200));
}

}  // namespace halvoro::test
