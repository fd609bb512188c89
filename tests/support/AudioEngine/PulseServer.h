#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace halvoro::test {

// A private PulseAudio daemon for tests that record: its own runtime directory and socket,
// no session, no hardware. It offers a 1 kHz tone at 48 kHz stereo ("halvoro_tone", the
// default input) and a 440 Hz one at 44.1 kHz mono ("halvoro_tone_b") as inputs, and is
// killed with the fixture.
class PulseServer {
  public:
    // None when pulseaudio is not installed or does not come up.
    static std::unique_ptr<PulseServer> start();
    ~PulseServer();

    // Points this process's audio clients at the daemon and nowhere else. Call before
    // the first use of Qt Multimedia in the process.
    void useInThisProcess() const;

    // Runs pactl against the daemon; true when it succeeded.
    bool pactl(const QStringList& arguments) const;

    QString socketPath() const { return dir_.path() + "/native"; }

  private:
    PulseServer() = default;
    bool warmUp(const QString& source) const;
    QProcessEnvironment clientEnvironment() const;
    QTemporaryDir dir_;
    QProcess process_;
    std::vector<std::unique_ptr<QProcess>> keepers_;
};

}  // namespace halvoro::test
