#pragma once

#include <csignal>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace halvoro::test {

// A private PulseAudio daemon for tests that record: its own runtime directory and socket,
// no session, no hardware, killed with the fixture. Set up with `tones`, it offers a 1 kHz
// tone at 48 kHz stereo ("halvoro_tone", the default input) and a 440 Hz one at 44.1 kHz
// mono ("halvoro_tone_b") as inputs. With `voice` its default input ("halvoro_voice") is
// silent until `play` sends it a sound file, as a microphone someone speaks into. With
// `noInputs` it has an output and nothing to record from. With `refusingUs` it runs as
// another user (nobody) and refuses this process.
class PulseServer {
  public:
    enum class Setup { tones, voice, noInputs, refusingUs };

    // None when pulseaudio is not installed or does not come up; for `refusingUs` also
    // when this process cannot start it as another user (it is not root).
    static std::unique_ptr<PulseServer> start(Setup setup = Setup::tones);
    ~PulseServer();

    // Points this process's audio clients at the daemon and nowhere else. Call before
    // the first use of Qt Multimedia in the process.
    void useInThisProcess() const;

    // Runs pactl against the daemon; true when it succeeded.
    bool pactl(const QStringList& arguments) const;

    QString socketPath() const { return dir_.path() + "/native"; }
    // The daemon's process, for tests that stop and resume it.
    qint64 processId() const { return process_.processId(); }

    // `voice`: starts playing the WAV at `path` into the default input, in real time; the
    // process ends when the sound does. None when the player does not start.
    std::unique_ptr<QProcess> play(const QString& path) const;

  private:
    explicit PulseServer(Setup setup) : setup_(setup) {}
    QString program(const QString& name, QStringList& arguments) const;
    bool warmUp(const QString& source) const;
    QProcessEnvironment clientEnvironment() const;
    Setup setup_;
    QTemporaryDir dir_;
    QProcess process_;
    std::vector<std::unique_ptr<QProcess>> keepers_;
};

// Keeps a process stopped (SIGSTOP) while it lives: a hung sound server or application.
class Stopped {
  public:
    // No id (a process that has ended) signals nothing: kill(0, …) would reach the whole
    // process group.
    explicit Stopped(qint64 pid) : pid_(static_cast<pid_t>(pid)) {
        if (pid_ > 0) {
            ::kill(pid_, SIGSTOP);
        }
    }
    ~Stopped() {
        if (pid_ > 0) {
            ::kill(pid_, SIGCONT);
        }
    }
    Stopped(const Stopped&) = delete;
    Stopped& operator=(const Stopped&) = delete;

  private:
    pid_t pid_;
};

}  // namespace halvoro::test
