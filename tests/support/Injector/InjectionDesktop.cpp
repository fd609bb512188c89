#include "InjectionDesktop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QThread>

#include "support/TestUtil.h"

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace halvoro::test {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);

bool accessibilityBusUp() {
    const QDBusMessage call = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                             "org.a11y.Bus", "GetAddress");
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 1000).type() ==
           QDBusMessage::ReplyMessage;
}

void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
    }
}

}  // namespace

std::unique_ptr<InjectionDesktop> InjectionDesktop::start(QString* why) {
    std::unique_ptr<InjectionDesktop> desktop(new InjectionDesktop);
    desktop->xvfb_ = XvfbServer::start();
    if (!desktop->xvfb_) {
        *why = "Xvfb did not start";
        return nullptr;
    }
    qputenv("DISPLAY", desktop->xvfb_->display().toUtf8());
    desktop->bus_ = DbusSession::start();
    if (!desktop->bus_) {
        *why = "dbus-daemon did not start";
        return nullptr;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", desktop->bus_->address().toUtf8());
    qunsetenv("AT_SPI_BUS_ADDRESS");
    qunsetenv("NO_AT_BRIDGE");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    for (QProcess* p : {&desktop->launcher_, &desktop->registry_, &desktop->target_}) {
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(p == &desktop->target_ ? QProcess::SeparateChannels
                                                        : QProcess::ForwardedChannels);
    }
    desktop->launcher_.start("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
    if (!waitUntil(accessibilityBusUp, kStartTimeout)) {
        *why = "the accessibility bus did not come up";
        return nullptr;
    }
    desktop->registry_.start("/usr/libexec/at-spi2-registryd", {});
    desktop->registry_.waitForStarted(5000);

    desktop->target_.start(INJECTOR_TARGET_APP, {});
    QObject::connect(&desktop->target_, &QProcess::readyReadStandardOutput,
                     [d = desktop.get()] { d->readTarget(); });
    QByteArray ready;
    if (!waitUntil(
            [&] {
                for (const QByteArray& line : desktop->lines_) {
                    if (line.startsWith("ready ")) {
                        ready = line;
                        return true;
                    }
                }
                return false;
            },
            kStartTimeout)) {
        *why = "the target application did not start";
        return nullptr;
    }
    desktop->window_ = ready.mid(6).toULong();
    desktop->focusTarget();
    return desktop;
}

InjectionDesktop::~InjectionDesktop() {
    target_.closeWriteChannel();
    stop(target_);
    stop(registry_);
    stop(launcher_);
}

void InjectionDesktop::readTarget() {
    while (target_.canReadLine()) {
        const QByteArray line = target_.readLine().trimmed();
        if (line.startsWith("text ")) {
            field_ = QString::fromUtf8(QByteArray::fromBase64(line.mid(5)));
        } else if (line == "text") {
            field_.clear();
        } else if (line == "shortcut") {
            shortcut_ = true;
        } else {
            lines_ << line;
        }
    }
}

QString InjectionDesktop::fieldText() {
    readTarget();
    return field_;
}

std::optional<QByteArray> InjectionDesktop::ask(const QByteArray& command,
                                                const QByteArray& answer) {
    lines_.clear();
    target_.write(command + "\n");
    target_.waitForBytesWritten(1000);
    std::optional<QByteArray> reply;
    waitUntil(
        [&] {
            for (const QByteArray& line : lines_) {
                if (line.startsWith(answer)) {
                    reply = line;
                    return true;
                }
            }
            return false;
        },
        std::chrono::seconds(10));
    return reply;
}

bool InjectionDesktop::waitForField(const QString& text) {
    return waitUntil([&] { return fieldText() == text; }, std::chrono::seconds(10));
}

bool InjectionDesktop::sawShortcut() {
    readTarget();
    return shortcut_;
}

void InjectionDesktop::clearField() {
    target_.write("clear\n");
    target_.waitForBytesWritten(1000);
    waitForField(QString());
}

void InjectionDesktop::focusTarget() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return;
    }
    XRaiseWindow(display, window_);
    XSetInputFocus(display, window_, RevertToParent, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    spin(std::chrono::milliseconds(200));
}

}  // namespace halvoro::test
