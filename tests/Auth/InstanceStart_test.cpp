// One instance per user in every session: starts of the app, reduced to their instance
// relay, on a scratch home.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <memory>

#include "Auth/SingleInstanceURLRelay.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;

class InstanceStartTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override {
        for (auto& process : processes) {
            process->kill();
            process->waitForFinished(5000);
        }
        // A relaunched instance is no child of the test's.
        for (const QByteArray& line : log().split('\n')) {
            const qint64 pid = line.left(qMax<qsizetype>(0, line.indexOf(' '))).toLongLong();
            if (pid > 0 && pid != QCoreApplication::applicationPid()) {
                ::kill(static_cast<pid_t>(pid), SIGKILL);
            }
        }
    }

    QProcessEnvironment environment(const QString& runtimeDir) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CACHE_HOME", home.path() + "/.cache");
        env.insert("INSTANCE_LOG", logPath);
        if (runtimeDir.isEmpty()) {
            env.remove("XDG_RUNTIME_DIR");
        } else {
            env.insert("XDG_RUNTIME_DIR", runtimeDir);
        }
        return env;
    }
    QProcess& start(const QString& runtimeDir, const QStringList& urls = {},
                    const QStringList& settings = {}) {
        processes.push_back(std::make_unique<QProcess>());
        QProcess& process = *processes.back();
        QProcessEnvironment env = environment(runtimeDir);
        for (const QString& setting : settings) {
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        }
        process.setProcessEnvironment(env);
        process.start(HALVORO_INSTANCE_START, urls);
        return process;
    }
    // The instance's output once it contains `text`; empty when it never does.
    static QByteArray waitForOutput(QProcess& process, QByteArray& out, const QByteArray& text) {
        test::waitUntil(
            [&] {
                out += process.readAllStandardOutput();
                return out.contains(text);
            },
            15s);
        return out.contains(text) ? out : QByteArray();
    }
    // What every instance printed, in order.
    QByteArray log() const {
        QFile file(logPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool waitForLog(const QByteArray& text) {
        return test::waitUntil([&] { return log().contains(text); }, 15s);
    }
    // The pids that became the instance.
    QList<QByteArray> instances() const {
        QList<QByteArray> pids;
        for (const QByteArray& line : log().split('\n')) {
            if (line.contains(" instance at ")) {
                pids.append(line.left(qMax<qsizetype>(0, line.indexOf(' '))));
            }
        }
        return pids;
    }
    static int exitCode(QProcess& process) {
        if (!test::waitUntil([&] { return process.state() == QProcess::NotRunning; }, 45s)) {
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QTemporaryDir home;
    QString runtime = home.path() + "/run";
    QString lockPath = home.path() + "/.cache/Halvoro/instance.lock";
    QString logPath = home.path() + "/instances.log";
    std::vector<std::unique_ptr<QProcess>> processes;
    const QByteArray link = "halvoro://auth/callback?code=4f2a9c";
};

// A start in a session without a runtime folder finds the instance of a session with one.
TEST_F(InstanceStartTest, OneInstanceWhateverTheRuntimeFolder) {
    QProcess& first = start(runtime);
    QByteArray out;
    ASSERT_FALSE(waitForOutput(first, out, "instance at " + runtime.toUtf8()).isEmpty())
        << first.readAllStandardError().toStdString();
    QProcess& second = start({}, {QString::fromUtf8(link)});
    EXPECT_EQ(exitCode(second), 0) << second.readAllStandardError().toStdString();
    EXPECT_FALSE(waitForOutput(first, out, "url " + link).isEmpty()) << out.toStdString();
    EXPECT_EQ(out.count("url "), 1);
}

// The instance holds the lock but binds its socket a second later: a start carrying a
// link keeps trying, and the link arrives once.
TEST_F(InstanceStartTest, ALinkWaitsForAnInstanceStillStarting) {
    QDir().mkpath(QFileInfo(lockPath).path());
    const int lock = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    const QString socket = runtime + "/late-instance";
    const QByteArray record = QByteArray::number(::getpid()) + "\n" + socket.toUtf8() + "\n";
    ASSERT_EQ(::write(lock, record.constData(), record.size()), record.size());

    QProcess& second = start(runtime, {QString::fromUtf8(link)});
    test::spin(1s);
    SingleInstanceURLRelay relay(socket);
    int received = 0;
    QObject::connect(&relay, &SingleInstanceURLRelay::urlReceived, [&](const QUrl& url) {
        EXPECT_EQ(url.toEncoded(), link);
        ++received;
    });
    ASSERT_TRUE(relay.listen());
    EXPECT_EQ(exitCode(second), 0) << second.readAllStandardError().toStdString();
    test::spin(200ms);
    EXPECT_EQ(received, 1);
    ::close(lock);
}

// Without a usable runtime folder the socket has an abstract name, which any account can
// take first: the instance then listens in a private folder, and a start still finds it.
// (A listener of this user's own at the name would be taken for the instance.)
TEST_F(InstanceStartTest, ATakenAbstractNameMovesTheSocketToAPrivateFolder) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "listening as another account needs root";
    }
    // A runtime folder whose path leaves no room for the socket's name.
    const QString deep = runtime + "/" + QString(110, u'r');
    QDir().mkpath(deep);
    QFile::setPermissions(deep, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString name = QStringLiteral("halvoro-instance-%1").arg(::getuid());
    const int squatter = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.toUtf8().constData(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (::bind(squatter, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        ::close(squatter);
        GTEST_SKIP() << "the abstract name is in use on this machine";
    }
    // A connecting peer sees the account that listened.
    ASSERT_EQ(::seteuid(54321), 0);
    const int listening = ::listen(squatter, 4);
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_EQ(listening, 0);

    QProcess& first = start(deep);
    QByteArray out;
    ASSERT_FALSE(waitForOutput(first, out, "instance at /").isEmpty())
        << out.toStdString() << first.readAllStandardError().toStdString();
    QProcess& second = start(deep, {QString::fromUtf8(link)});
    EXPECT_EQ(exitCode(second), 0) << second.readAllStandardError().toStdString();
    EXPECT_FALSE(waitForOutput(first, out, "url " + link).isEmpty()) << out.toStdString();
    ::close(squatter);
}

// A cache cleaner deletes the lock file while the instance runs: the next start takes a new
// lock, finds the instance listening, and hands over to it, even while the instance does not
// answer for seconds (stopped, or swapped out): it waits for the answer and never runs beside it.
TEST_F(InstanceStartTest, AStartAfterTheCacheIsDeletedHandsOver) {
    for (const auto stopped : {0ms, 3000ms}) {
        SCOPED_TRACE(stopped.count());
        TearDown();
        processes.clear();
        QFile::remove(logPath);
        QProcess& first = start(runtime);
        ASSERT_TRUE(waitForLog("instance at")) << log().toStdString();
        ASSERT_TRUE(QDir(home.path() + "/.cache").removeRecursively());
        const auto pid = static_cast<pid_t>(first.processId());
        if (stopped > 0ms) {
            ::kill(pid, SIGSTOP);
        }
        QProcess& second = start(runtime, {"halvoro://afterclean"});
        test::spin(stopped);
        ::kill(pid, SIGCONT);
        EXPECT_EQ(exitCode(second), 0) << second.readAllStandardError().toStdString();
        EXPECT_TRUE(waitForLog("url halvoro://afterclean")) << log().toStdString();
        test::spin(200ms);
        EXPECT_EQ(log().count("url halvoro://afterclean\n"), 1) << log().toStdString();
        EXPECT_EQ(instances().size(), 1) << log().toStdString();
        EXPECT_EQ(first.state(), QProcess::Running);
    }
}

// Our cache folder, or the lock file in it, belongs to another account (made by a program run
// as that account, or planted), which holds the lock: neither is used, the log says why, and
// the socket keeps one instance of this user's.
TEST_F(InstanceStartTest, AFolderOrLockOfAnotherAccountIsNotUsed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another account needs root";
    }
    constexpr uid_t kOther = 54321;
    const QString folder = QFileInfo(lockPath).path();
    for (const QString& theirs : {folder, lockPath}) {
        SCOPED_TRACE(theirs.toStdString());
        TearDown();
        processes.clear();
        QFile::remove(logPath);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        const int lock = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::fchown(lock, kOther, kOther), 0);
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), kOther, kOther), 0);
        ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

        QProcess& first = start(runtime);
        ASSERT_TRUE(waitForLog("instance at"))
            << log().toStdString() << first.readAllStandardError().toStdString();
        QProcess& second = start(runtime, {QString::fromUtf8(link)});
        EXPECT_EQ(exitCode(second), 0) << second.readAllStandardError().toStdString();
        EXPECT_TRUE(waitForLog("url " + link)) << log().toStdString();
        EXPECT_EQ(instances().size(), 1) << log().toStdString();
        const QByteArray refusal = (theirs +
                                    " belongs to another account (uid 54321); it is "
                                    "not used); the socket decides")
                                       .toUtf8();
        EXPECT_TRUE(first.readAllStandardError().contains(refusal)) << refusal.toStdString();
        struct stat status {};
        ASSERT_EQ(::fstat(lock, &status), 0);
        EXPECT_EQ(status.st_size, 0) << "the other account's lock file was written";
        ::close(lock);
    }
}

// Thirty starts at once, each with its own link: one instance, and every link opens there
// exactly once.
TEST_F(InstanceStartTest, ThirtyStartsAtOnceOpenEveryLinkOnce) {
    constexpr int kStarts = 30;
    for (int i = 0; i < kStarts; ++i) {
        start(runtime, {QStringLiteral("halvoro://race%1").arg(i)});
    }
    for (int i = 0; i < kStarts; ++i) {
        ASSERT_TRUE(waitForLog(QStringLiteral("url halvoro://race%1\n").arg(i).toUtf8()))
            << log().toStdString();
    }
    test::spin(300ms);
    const QByteArray everything = log();
    EXPECT_EQ(instances().size(), 1) << everything.toStdString();
    for (int i = 0; i < kStarts; ++i) {
        EXPECT_EQ(everything.count(QStringLiteral("url halvoro://race%1\n").arg(i).toUtf8()), 1)
            << i;
    }
    // A start that handed its link over still has to exit, which a loaded machine can delay.
    const auto running = [this] {
        return std::ranges::count_if(processes, [](const std::unique_ptr<QProcess>& process) {
            return process->state() != QProcess::NotRunning;
        });
    };
    EXPECT_TRUE(test::waitUntil([&] { return running() == 1; }, 45s)) << running();
    for (auto& process : processes) {
        if (process->state() == QProcess::NotRunning) {
            EXPECT_EQ(exitCode(*process), 0) << process->readAllStandardError().toStdString();
        }
    }
}

// The lock names a socket where nothing listens: the start tries the default socket, where
// the instance listens.
TEST_F(InstanceStartTest, AWrongSocketInTheLockFallsBackToTheDefault) {
    QDir().mkpath(QFileInfo(lockPath).path());
    const int lock = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    const QByteArray record =
        QByteArray::number(::getpid()) + "\n" + runtime.toUtf8() + "/nobody-here\n";
    ASSERT_EQ(::write(lock, record.constData(), record.size()), record.size());
    SingleInstanceURLRelay relay(runtime + "/halvoro-instance");
    int received = 0;
    QObject::connect(&relay, &SingleInstanceURLRelay::urlReceived, [&] { ++received; });
    ASSERT_TRUE(relay.listen());

    QProcess& second = start(runtime, {QString::fromUtf8(link)});
    EXPECT_EQ(exitCode(second), 0) << second.readAllStandardError().toStdString();
    test::spin(100ms);
    EXPECT_EQ(received, 1);
    ::close(lock);
}

// A start while the instance quits (a long teardown, the lock held to its end) or relaunches
// (the new process not listening yet): one instance after it, and the link opened once.
TEST_F(InstanceStartTest, AStartDuringQuitOrRelaunchOpensItsLinkOnce) {
    for (const char* command : {"quit 2500\n", "relaunch\n"}) {
        SCOPED_TRACE(command);
        TearDown();
        processes.clear();
        QFile::remove(logPath);
        QProcess& first = start(runtime);
        ASSERT_TRUE(waitForLog("instance at")) << log().toStdString();
        first.write(command);
        test::spin(100ms);
        const QByteArray edge = "halvoro://edge/" + QByteArray(command).trimmed().replace(' ', '-');
        QProcess& late = start(runtime, {QString::fromUtf8(edge)});
        EXPECT_TRUE(waitForLog("url " + edge)) << log().toStdString();
        EXPECT_EQ(exitCode(first), 0);
        test::spin(300ms);
        EXPECT_EQ(log().count("url " + edge), 1) << log().toStdString();
        EXPECT_EQ(instances().size(), 2) << log().toStdString();
        const auto instance = SingleInstanceURLRelay::runningInstance(lockPath);
        ASSERT_TRUE(instance);
        EXPECT_EQ(::kill(static_cast<pid_t>(instance->pid), 0), 0);
        // The late start is the next instance after a quit, and hands over to a relaunch.
        if (QByteArray(command).startsWith("quit")) {
            EXPECT_EQ(instance->pid, late.processId());
        } else {
            EXPECT_EQ(exitCode(late), 0) << late.readAllStandardError().toStdString();
        }
    }
}

// The cache's folder of ours is a link to a folder of the user's (holding a file named as our
// lock): no lock is made or taken there, the log names the link, nothing in that folder
// changes, and the socket alone keeps one instance: a second start hands its link over.
TEST_F(InstanceStartTest, ALinkedLockFolderIsNeverWrittenInto) {
    const QString users = home.path() + "/projects";
    ASSERT_TRUE(QDir().mkpath(users));
    for (const char* name : {"instance.lock", "notes.txt"}) {
        QFile file(users + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("the user's ") + name);
    }
    ASSERT_TRUE(QDir().mkpath(home.path() + "/.cache"));
    ASSERT_TRUE(QFile::link(users, home.path() + "/.cache/Halvoro"));
    const auto snapshot = [&] {
        QStringList entries;
        for (const QFileInfo& info : QDir(users).entryInfoList(
                 QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                 QDir::Name)) {
            struct stat status {};
            ::lstat(QFile::encodeName(info.filePath()).constData(), &status);
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            entries.append(QStringLiteral("%1 %2 %3.%4 %5")
                               .arg(info.fileName())
                               .arg(status.st_ino)
                               .arg(status.st_mtim.tv_sec)
                               .arg(status.st_mtim.tv_nsec)
                               .arg(QString::fromLatin1(file.readAll().toHex())));
        }
        return entries;
    };
    const QStringList before = snapshot();

    QProcess& first = start(runtime);
    ASSERT_TRUE(waitForLog("instance at")) << log().toStdString();
    QProcess& second = start(runtime, {QString::fromUtf8(link)});
    EXPECT_EQ(exitCode(second), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(waitForLog("url " + link)) << log().toStdString();
    EXPECT_EQ(instances().size(), 1) << log().toStdString();
    EXPECT_TRUE(first.readAllStandardError().contains(
        "url relay: no instance lock (" + home.path().toUtf8() +
        "/.cache/Halvoro is a link; it is not followed); the socket decides"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(QFileInfo(home.path() + "/.cache/Halvoro").isSymLink());
}

// A relaunch whose new process comes too late (it sleeps past the relaunch's time, as a slow
// machine's start does): the old instance takes the relaunch back and stays the one instance,
// the late process leaves without listening, and links opened during the relaunch and after
// it arrive once, at the old instance.
TEST_F(InstanceStartTest, ARelaunchThatTimesOutLeavesOnlyTheOldInstance) {
    QProcess& first = start(runtime, {}, {"INSTANCE_RELAUNCHED_DELAY_MS=3000"});
    ASSERT_TRUE(waitForLog("instance at")) << log().toStdString();
    first.write("relaunch 1000\n");
    test::spin(100ms);
    QProcess& during = start(runtime, {"halvoro://during-relaunch"});
    ASSERT_TRUE(waitForLog("relaunch failed ")) << log().toStdString();
    const QByteArray failed = log().mid(log().indexOf("relaunch failed ") + 16);
    const auto late = static_cast<pid_t>(failed.left(failed.indexOf('\n')).toLongLong());
    ASSERT_GT(late, 0);
    // A relaunched process is no child of the test's: it is gone once signals cannot reach it.
    EXPECT_TRUE(test::waitUntil([&] { return ::kill(late, 0) != 0; }, 20s))
        << "the late process still runs";
    EXPECT_EQ(exitCode(during), 0) << during.readAllStandardError().toStdString();
    QProcess& after = start(runtime, {"halvoro://after-relaunch"});
    EXPECT_EQ(exitCode(after), 0) << after.readAllStandardError().toStdString();
    test::spin(200ms);

    const QByteArray everything = log();
    EXPECT_EQ(instances(), QList<QByteArray>{QByteArray::number(first.processId())})
        << everything.toStdString();
    EXPECT_EQ(everything.count("url halvoro://during-relaunch\n"), 1) << everything.toStdString();
    EXPECT_EQ(everything.count("url halvoro://after-relaunch\n"), 1) << everything.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    const auto instance = SingleInstanceURLRelay::runningInstance(lockPath);
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->pid, first.processId());
}

// Busy loops on the given cores until killed, or for a minute at most.
class BusyLoops {
  public:
    BusyLoops(int count, const cpu_set_t& cores) {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::sched_setaffinity(0, sizeof(cores), &cores);
                const time_t until = ::time(nullptr) + 60;
                while (::time(nullptr) < until) {
                }
                ::_exit(0);
            }
            if (pid > 0) {
                pids_.push_back(pid);
            }
        }
    }
    ~BusyLoops() {
        for (const pid_t pid : pids_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

  private:
    std::vector<pid_t> pids_;
};

// 45 starts at once while the instance shares two cores with six busy loops (a load of 12 to
// 16) and works a while on each link: every start waits for its answer, none says the
// instance did not answer, and every link opens once.
TEST_F(InstanceStartTest, FortyFiveStartsAtOnceAgainstALoadedInstanceAllArrive) {
    constexpr int kStarts = 45;
    QProcess& first = start(runtime, {}, {"INSTANCE_LINK_WORK_MS=25"});
    ASSERT_TRUE(waitForLog("instance at")) << log().toStdString();
    cpu_set_t cores;
    CPU_ZERO(&cores);
    for (int cpu = 0, found = 0; cpu < CPU_SETSIZE && found < 2; ++cpu) {
        cpu_set_t allowed;
        if (::sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &cores);
            ++found;
        }
    }
    ASSERT_EQ(::sched_setaffinity(static_cast<pid_t>(first.processId()), sizeof(cores), &cores), 0);
    const BusyLoops load(6, cores);

    for (int i = 0; i < kStarts; ++i) {
        start(runtime, {QStringLiteral("halvoro://loaded%1").arg(i)});
    }
    int unanswered = 0;
    for (size_t i = 1; i < processes.size(); ++i) {
        const int code = exitCode(*processes[i]);
        EXPECT_NE(code, -1) << "start " << i << " did not end";
        unanswered += code == 1 ? 1 : 0;
    }
    EXPECT_EQ(unanswered, 0) << "starts that said the instance did not answer";
    test::spin(300ms);
    const QByteArray everything = log();
    for (int i = 0; i < kStarts; ++i) {
        EXPECT_EQ(everything.count(QStringLiteral("url halvoro://loaded%1\n").arg(i).toUtf8()), 1)
            << i;
    }
    EXPECT_EQ(instances().size(), 1) << everything.toStdString();
}

}  // namespace
}  // namespace halvoro
