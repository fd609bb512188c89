#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "InjectionDesktop.h"
#include "KeyringDaemon.h"
#include "support/AudioEngine/PulseServer.h"

namespace halvoro::test {

// The desktop of the app's end-to-end tests: an X server with openbox, a D-Bus session
// with the accessibility bus, a keyring, a private PulseAudio whose microphone is silent
// until the test plays speech into it, and the injection tests' target application. Points
// this process's DISPLAY, D-Bus and PulseAudio at it. One per test program: the keyring
// library keeps a shared connection to the bus that must not go away under it.
class DictationDesktop {
  public:
    // None when a service is missing or does not come up; `why` says which.
    // `screen` is the X screen's size and depth, as Xvfb takes it.
    static std::unique_ptr<DictationDesktop> start(QString* why,
                                                   const QString& screen = "1280x800x24");
    ~DictationDesktop();

    InjectionDesktop& injection() { return *desktop_; }
    qint64 soundServerProcess() const { return pulse_->processId(); }
    qint64 sessionBusProcess() const { return desktop_->sessionBusProcess(); }
    AppTarget& target() { return desktop_->qtTarget(); }

    // Writes `sentence` as espeak-ng speaks it to a WAV at `path`; the length of the
    // speech, or zero when espeak-ng failed.
    static std::chrono::milliseconds speak(const QString& sentence, const QString& path);
    // Starts the WAV at `path` playing into the microphone, in real time; the process ends
    // with the sound. None when the player did not start.
    std::unique_ptr<QProcess> play(const QString& path) const { return pulse_->play(path); }
    // Holds `key` while the microphone plays the WAV at `path`, `length` long, and a little
    // after it, as someone speaks while holding a key.
    bool holdSpeaking(const QString& key, const QString& path,
                      std::chrono::milliseconds length) const;

    // Activates the target's window through the window manager and empties its field.
    bool activateTarget();
    // The window the window manager calls active (_NET_ACTIVE_WINDOW), and the one holding
    // the X input focus; 0 for none.
    unsigned long activeWindow() const;
    unsigned long focusWindow() const;

    // Presses and releases keys through XTest, by keysym name ("Super_R").
    static bool keyDown(const QString& key);
    static bool keyUp(const QString& key);
    // Holds `key` for `duration`, the event loop turning meanwhile.
    static bool hold(const QString& key, std::chrono::milliseconds duration);
    static bool xdotool(const QStringList& arguments);

    // The first window whose name matches the regular expression `name`, as xdotool names
    // windows; empty for none.
    static QString windowNamed(const QString& name);
    // Activates `window` through the window manager and gives it the input focus.
    static bool activate(const QString& window);
    // Activates `window`, then presses and releases `key` in it.
    static bool pressIn(const QString& window, const QString& key);

  private:
    DictationDesktop() = default;

    QTemporaryDir home_;
    std::unique_ptr<InjectionDesktop> desktop_;
    QProcess windowManager_;
    std::unique_ptr<KeyringDaemon> keyring_;
    std::unique_ptr<PulseServer> pulse_;
};

}  // namespace halvoro::test
