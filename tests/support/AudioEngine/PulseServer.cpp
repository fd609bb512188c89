/*
 * Starts a throwaway pulseaudio daemon whose config, socket and runtime paths all live in a
 * temporary directory. It writes a startup script that builds the inputs for the chosen Setup and
 * polls until pactl can talk to the daemon. For tones and voice it then starts long-lived parec
 * readers on the sink monitors and does one short read from each source. Helper processes get
 * clientEnvironment, which points them at the private socket, and program wraps commands in
 * setpriv for refusingUs. The destructor kills the readers first, then stops the daemon.
 */
#include "support/AudioEngine/PulseServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace halvoro::test {

namespace {

// The daemon and its helpers must not outlive a test process that crashes.
void dieWithParent(QProcess& process) {
    // The modifier runs in the child before exec, so the kernel sends the child SIGTERM once its
    // parent is gone.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    // Fails on a short write as well as on a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The user the `refusingUs` daemon runs as.
constexpr const char* kOtherUser = "65534";

}  // namespace

// For refusingUs, turns "name args…" into "setpriv --reuid 65534 --regid 65534 --clear-groups
// --pdeathsig SIGTERM name args…" and returns setpriv. Otherwise it returns name and leaves
// arguments untouched. Both the daemon and pactl go through here, so they run as the same user.
QString PulseServer::program(const QString& name, QStringList& arguments) const {
    if (setup_ != Setup::refusingUs) {
        return name;
    }
    arguments.prepend(name);
    arguments = QStringList{"--reuid",        kOtherUser,    "--regid", kOtherUser,
                            "--clear-groups", "--pdeathsig", "SIGTERM"} +
                arguments;
    return "setpriv";
}

std::unique_ptr<PulseServer> PulseServer::start(Setup setup) {
    if (QStandardPaths::findExecutable("pulseaudio").isEmpty()) {
        return nullptr;
    }
    // Switching user needs root and setpriv; without them the caller gets null, just as when
    // pulseaudio is missing.
    if (setup == Setup::refusingUs &&
        (::getuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())) {
        return nullptr;
    }
    std::unique_ptr<PulseServer> server(new PulseServer(setup));
    if (!server->dir_.isValid()) {
        return nullptr;
    }
    const QString dir = server->dir_.path();
    if (setup == Setup::refusingUs) {
        // The directory is opened to everyone so the daemon, running as the other user, can create
        // its socket and files in it.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                       QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup);
    }
    // refusingUs turns off both anonymous and cookie authentication; every other setup accepts
    // anonymous clients on the private socket.
    const QByteArray protocol =
        "load-module module-native-protocol-unix socket=" + server->socketPath().toUtf8() +
        (setup == Setup::refusingUs ? " auth-anonymous=0 auth-cookie-enabled=0\n"
                                    : " auth-anonymous=1\n");
    const QByteArray noInputs = "load-module module-null-sink sink_name=halvoro_speakers\n";
    const QByteArray tones =
        // Each tone plays into a null sink that runs in real time; a remapped copy of the
        // sink's monitor is the input (monitors themselves are not offered as inputs, and
        // the plain sine source hands out its data in two-second lumps).
        "load-module module-null-sink sink_name=halvoro_sink_a rate=48000 channels=2\n"
        "load-module module-sine sink=halvoro_sink_a frequency=1000\n"
        "load-module module-remap-source master=halvoro_sink_a.monitor source_name=halvoro_tone\n"
        "load-module module-null-sink sink_name=halvoro_sink_b rate=44100 channels=1\n"
        "load-module module-sine sink=halvoro_sink_b frequency=440\n"
        "load-module module-remap-source master=halvoro_sink_b.monitor "
        "source_name=halvoro_tone_b\n"
        "set-default-source halvoro_tone\n";
    const QByteArray voice =
        "load-module module-null-sink sink_name=halvoro_sink_voice rate=48000 channels=1\n"
        "load-module module-remap-source master=halvoro_sink_voice.monitor "
        "source_name=halvoro_voice\n"
        "set-default-source halvoro_voice\n";
    // Both noInputs and refusingUs get the single null sink from noInputs.
    const QByteArray script = protocol + (setup == Setup::tones   ? tones
                                          : setup == Setup::voice ? voice
                                                                  : noInputs);
    // Setting autospawn to no in client.conf stops clients from launching a daemon of their own
    // when the private one is not reachable.
    if (!writeFile(dir + "/default.pa", script) ||
        !writeFile(dir + "/client.conf", "autospawn = no\n")) {
        return nullptr;
    }

    // Everything the daemon would look up in the user's session points into `dir`, so it
    // works the same for a desktop user and for root on a build machine.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir);
    environment.insert("XDG_RUNTIME_DIR", dir);
    environment.insert("XDG_CONFIG_HOME", dir + "/config");
    environment.insert("PULSE_RUNTIME_PATH", dir + "/runtime");
    environment.insert("PULSE_STATE_PATH", dir + "/state");
    environment.insert("PULSE_CLIENTCONFIG", dir + "/client.conf");
    // Removing these keeps the caller's own sound server and session bus out of the daemon's
    // environment.
    environment.remove("PULSE_SERVER");
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    server->process_.setProcessEnvironment(environment);
    dieWithParent(server->process_);
    server->process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{"-n",
                          "-F",
                          dir + "/default.pa",
                          "--daemonize=no",
                          "--system=false",
                          "--exit-idle-time=-1",
                          "--disallow-exit",
                          "--use-pid-file=no",
                          "--disable-shm=yes",
                          "--realtime=no",
                          "--high-priority=no",
                          "--log-target=stderr",
                          "--log-level=error"};
    const QString daemon = server->program("pulseaudio", arguments);
    server->process_.start(daemon, arguments);
    if (!server->process_.waitForStarted(5000)) {
        return nullptr;
    }
    QDeadlineTimer deadline(15000);
    // Polls every 50 ms for up to 15 s. Ready means the socket file exists and pactl info
    // succeeds; a daemon that exits early ends the loop at once.
    while (!deadline.hasExpired() && server->process_.state() == QProcess::Running) {
        if (QFile::exists(server->socketPath()) && server->pactl({"info"})) {
            break;
        }
        QThread::msleep(50);
    }
    if (deadline.hasExpired() || server->process_.state() != QProcess::Running) {
        return nullptr;
    }
    // noInputs and refusingUs have no sources to keep warm.
    if (setup != Setup::tones && setup != Setup::voice) {
        return server;
    }
    const QStringList monitors =
        setup == Setup::voice ? QStringList{"halvoro_sink_voice.monitor"}
                              : QStringList{"halvoro_sink_a.monitor", "halvoro_sink_b.monitor"};
    const QStringList sources = setup == Setup::voice
                                    ? QStringList{"halvoro_voice"}
                                    : QStringList{"halvoro_tone", "halvoro_tone_b"};
    // A null sink renders ahead in blocks as long as its readers allow, so a new reader
    // may wait up to two seconds for its first data. A reader with a short latency on each
    // sink for the daemon's whole life keeps the blocks short, as a microphone's are.
    for (const QString& monitor : monitors) {
        auto keeper = std::make_unique<QProcess>();
        keeper->setProcessEnvironment(server->clientEnvironment());
        dieWithParent(*keeper);
        keeper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The data goes to /dev/null; each keeper lives until the destructor kills it.
        keeper->start("parec", {"--raw", "--latency-msec=10", "-d", monitor, "/dev/null"});
        if (!keeper->waitForStarted(5000)) {
            return nullptr;
        }
        server->keepers_.push_back(std::move(keeper));
    }
    for (const QString& source : sources) {
        // One read from each source confirms it delivers data before start returns.
        if (!server->warmUp(source)) {
            return nullptr;
        }
    }
    return server;
}

QProcessEnvironment PulseServer::clientEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PULSE_SERVER", "unix:" + socketPath());
    environment.insert("PULSE_CLIENTCONFIG", dir_.path() + "/client.conf");
    return environment;
}

// Starts a short-lived parec on the source and returns true only if it starts within 5 s and then
// yields data within 10 s; the reader is killed either way.
bool PulseServer::warmUp(const QString& source) const {
    QProcess reader;
    reader.setProcessEnvironment(clientEnvironment());
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start("parec", {"--raw", "--latency-msec=20", "-d", source});
    bool served = reader.waitForStarted(5000) && reader.waitForReadyRead(10000);
    reader.kill();
    reader.waitForFinished(3000);
    return served;
}

// Plays into halvoro_sink_voice, whose monitor feeds halvoro_voice, so this only has an effect
// with the voice setup; the caller owns the returned process.
std::unique_ptr<QProcess> PulseServer::play(const QString& path) const {
    auto player = std::make_unique<QProcess>();
    player->setProcessEnvironment(clientEnvironment());
    dieWithParent(*player);
    player->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player->start("paplay", {"--device=halvoro_sink_voice", "--latency-msec=20", path});
    if (!player->waitForStarted(5000)) {
        return nullptr;
    }
    return player;
}

PulseServer::~PulseServer() {
    // Keepers are killed before the daemon is stopped. The daemon gets SIGTERM and 3 s to exit
    // before it is killed.
    for (const auto& keeper : keepers_) {
        keeper->kill();
        keeper->waitForFinished(1000);
    }
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}

// Sets, in this process's own environment, the same server and client config that
// clientEnvironment gives child processes, plus the runtime path.
void PulseServer::useInThisProcess() const {
    qputenv("PULSE_SERVER", "unix:" + socketPath().toUtf8());
    qputenv("PULSE_CLIENTCONFIG", (dir_.path() + "/client.conf").toUtf8());
    qputenv("PULSE_RUNTIME_PATH", (dir_.path() + "/runtime").toUtf8());
}

bool PulseServer::pactl(const QStringList& arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(clientEnvironment());
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList programArguments = arguments;
    // Goes through program, so with refusingUs pactl runs as the same user as the daemon.
    const QString program = this->program("pactl", programArguments);
    tool.start(program, programArguments);
    // Only a normal exit with code 0 within 10 s counts as success.
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

}  // namespace halvoro::test
