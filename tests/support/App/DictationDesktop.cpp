/*
 * Builds the dictation tests' desktop on top of the injection desktop: it starts openbox, a
 * keyring daemon and a private PulseAudio server, then activates the target window. Each step in
 * start() must succeed before the next begins. X queries go through a short-lived XConnection and
 * windowProperty, which read EWMH root-window properties. Keys, window activation and focus are
 * driven by running xdotool, and speech comes from espeak-ng WAVs whose length is worked out from
 * the file header.
 */
#include "DictationDesktop.h"

#include <QFile>
#include <QProcessEnvironment>

#include "support/ServiceProcess.h"
#include "support/TestUtil.h"

// Xlib's macros break Qt's headers: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace halvoro::test {

namespace {

using namespace std::chrono_literals;

// An X connection for one question, closed after it.
class XConnection {
  public:
    // XOpenDisplay(nullptr) uses DISPLAY; get() is null when that fails, and the destructor then
    // has nothing to close.
    XConnection() : display_(XOpenDisplay(nullptr)) {}
    ~XConnection() {
        if (display_) {
            XCloseDisplay(display_);
        }
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    Display* get() const { return display_; }

  private:
    Display* display_;
};

// Reads the first 32-bit WINDOW-typed item of property `name`, or 0 when it is absent, of another
// type or format, or the read fails. Xlib returns format-32 data as longs in client memory, hence
// the unsigned long read; the buffer is freed on every path.
unsigned long windowProperty(Display* display, Window window, const char* name) {
    const Atom atom = XInternAtom(display, name, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    unsigned long value = 0;
    if (XGetWindowProperty(display, window, atom, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 1 && format == 32) {
        value = *reinterpret_cast<unsigned long*>(data);
    }
    if (data) {
        XFree(data);
    }
    return value;
}

}  // namespace

std::unique_ptr<DictationDesktop> DictationDesktop::start(QString* why, const QString& screen) {
    // Every external tool is checked before anything starts, so a missing one fails fast and `why`
    // names it.
    for (const char* program : {"openbox", "espeak-ng", "paplay", "xdotool"}) {
        if (!haveProgram(program)) {
            *why = QStringLiteral("%1 is not installed (scripts/bootstrap)").arg(program);
            return nullptr;
        }
    }
    std::unique_ptr<DictationDesktop> desktop(new DictationDesktop);
    if (!desktop->home_.isValid()) {
        *why = "no scratch folder";
        return nullptr;
    }
    desktop->desktop_ = InjectionDesktop::start(why, screen);
    if (!desktop->desktop_) {
        return nullptr;
    }
    // openbox gets HOME at the scratch folder, so its config and state stay out of the real home.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", desktop->home_.path());
    desktop->windowManager_.setProcessEnvironment(environment);
    desktop->windowManager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    desktop->windowManager_.start("openbox", {"--sm-disable"});
    // An EWMH window manager sets _NET_SUPPORTING_WM_CHECK on the root once it manages the screen.
    // Each try opens its own X connection, with up to 10 s allowed.
    const bool managed = waitUntil(
        [] {
            const XConnection x;
            return x.get() && windowProperty(x.get(), DefaultRootWindow(x.get()),
                                             "_NET_SUPPORTING_WM_CHECK") != 0;
        },
        10s);
    if (!managed) {
        *why = "openbox did not come up";
        return nullptr;
    }
    // Any early return from here on drops `desktop`, and its destructor stops whatever had
    // started.
    desktop->keyring_ = KeyringDaemon::start(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                                             desktop->home_.path() + "/keyring");
    if (!desktop->keyring_) {
        *why = "gnome-keyring-daemon did not start";
        return nullptr;
    }
    desktop->pulse_ = PulseServer::start(PulseServer::Setup::voice);
    if (!desktop->pulse_) {
        *why = "pulseaudio did not start";
        return nullptr;
    }
    desktop->pulse_->useInThisProcess();
    if (!desktop->activateTarget()) {
        *why = "the window manager did not activate the target application";
        return nullptr;
    }
    return desktop;
}

// Stops things in the reverse of start's order. openbox gets 3 s after terminate, then is killed
// with 1 s more, all before the injection desktop is released.
DictationDesktop::~DictationDesktop() {
    pulse_.reset();
    keyring_.reset();
    windowManager_.terminate();
    if (!windowManager_.waitForFinished(3000)) {
        windowManager_.kill();
        windowManager_.waitForFinished(1000);
    }
    desktop_.reset();
}

// Returns 0 ms on any failure: espeak-ng timing out after 30 s or exiting non-zero, an unreadable
// file, a header shorter than 44 bytes or not RIFF, or a zero rate.
std::chrono::milliseconds DictationDesktop::speak(const QString& sentence, const QString& path) {
    QProcess espeak;
    espeak.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    espeak.start("espeak-ng", {"-v", "en-us", "-s", "150", "-w", path, sentence});
    if (!espeak.waitForFinished(30000) || espeak.exitCode() != 0) {
        return 0ms;
    }
    // 16-bit mono; the sample rate is in the header's 24th byte on.
    QFile wav(path);
    if (!wav.open(QIODevice::ReadOnly)) {
        return 0ms;
    }
    const QByteArray header = wav.read(44);
    if (header.size() < 44 || !header.startsWith("RIFF")) {
        return 0ms;
    }
    const auto byte = [&](int at) { return static_cast<quint32>(static_cast<quint8>(header[at])); };
    // Little-endian rate. Example: a 32044-byte file at 16000 Hz holds (32044 - 44) / 2 = 16000
    // samples, and 16000 * 1000 / 16000 gives 1000 ms.
    const quint32 rate = byte(24) | byte(25) << 8 | byte(26) << 16 | byte(27) << 24;
    if (rate == 0) {
        return 0ms;
    }
    const qint64 samples = (wav.size() - 44) / 2;
    return std::chrono::milliseconds(samples * 1000 / rate);
}

bool DictationDesktop::activateTarget() {
    // --sync makes xdotool wait for its own activation; the loop then waits up to 5 s for
    // _NET_ACTIVE_WINDOW to name the target.
    const QString id = QString::number(target().window());
    if (!xdotool({"windowactivate", "--sync", id})) {
        return false;
    }
    return waitUntil([&] { return activeWindow() == target().window(); }, 5s);
}

unsigned long DictationDesktop::activeWindow() const {
    const XConnection x;
    return x.get() ? windowProperty(x.get(), DefaultRootWindow(x.get()), "_NET_ACTIVE_WINDOW") : 0;
}

unsigned long DictationDesktop::focusWindow() const {
    const XConnection x;
    if (!x.get()) {
        return 0;
    }
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x.get(), &focus, &revert);
    // PointerRoot (focus follows the pointer) is reported as 0, like None.
    return focus == PointerRoot ? 0 : focus;
}

bool DictationDesktop::xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start("xdotool", arguments);
    // True only when xdotool exits 0 within 10 s; a timeout or failed start counts as failure.
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

bool DictationDesktop::keyDown(const QString& key) {
    return xdotool({"keydown", key});
}

bool DictationDesktop::keyUp(const QString& key) {
    return xdotool({"keyup", key});
}

bool DictationDesktop::hold(const QString& key, std::chrono::milliseconds duration) {
    if (!keyDown(key)) {
        return false;
    }
    spin(duration);
    return keyUp(key);
}

bool DictationDesktop::holdSpeaking(const QString& key, const QString& path,
                                    std::chrono::milliseconds length) const {
    // The key goes down before playback and stays down 400 ms past `length`, so the whole sentence
    // falls inside the hold. The result is false when the player did not start, even though the
    // key was still pressed and released.
    if (!keyDown(key)) {
        return false;
    }
    auto player = play(path);
    spin(length + 400ms);
    const bool released = keyUp(key);
    if (player) {
        player->waitForFinished(5000);
    }
    return player && released;
}

QString DictationDesktop::windowNamed(const QString& name) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start("xdotool", {"search", "--name", name});
    tool.waitForFinished(5000);
    // Only the first line of output counts. No match, a failed start or a 5 s timeout all give an
    // empty string, since the exit code is never read.
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed().section('\n', 0, 0);
}

bool DictationDesktop::activate(const QString& window) {
    // Both steps always run. The 200 ms pause lets the focus change land before the caller acts.
    const bool activated = xdotool({"windowactivate", "--sync", window});
    // The window manager may hand the focus to the frame; the client's window takes it.
    const bool focused = xdotool({"windowfocus", "--sync", window});
    spin(200ms);
    return activated && focused;
}

bool DictationDesktop::pressIn(const QString& window, const QString& key) {
    if (!activate(window)) {
        return false;
    }
    const bool pressed = xdotool({"key", key});
    // The 300 ms pause gives the window time to handle the key before the caller checks its
    // effect.
    spin(300ms);
    return pressed;
}

}  // namespace halvoro::test
