// One instance per user in every session: starts of the app, reduced to their instance
// relay, on a scratch home.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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
    }

    QProcessEnvironment environment(const QString& runtimeDir) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CACHE_HOME", home.path() + "/.cache");
        if (runtimeDir.isEmpty()) {
            env.remove("XDG_RUNTIME_DIR");
        } else {
            env.insert("XDG_RUNTIME_DIR", runtimeDir);
        }
        return env;
    }
    QProcess& start(const QString& runtimeDir, const QStringList& urls = {}) {
        processes.push_back(std::make_unique<QProcess>());
        QProcess& process = *processes.back();
        process.setProcessEnvironment(environment(runtimeDir));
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
    static int exitCode(QProcess& process) {
        if (!test::waitUntil([&] { return process.state() == QProcess::NotRunning; }, 20s)) {
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QTemporaryDir home;
    QString runtime = home.path() + "/run";
    QString lockPath = home.path() + "/.cache/Halvoro/instance.lock";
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
TEST_F(InstanceStartTest, ATakenAbstractNameMovesTheSocketToAPrivateFolder) {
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
    ASSERT_EQ(::listen(squatter, 4), 0);

    QProcess& first = start(deep);
    QByteArray out;
    ASSERT_FALSE(waitForOutput(first, out, "instance at /").isEmpty())
        << out.toStdString() << first.readAllStandardError().toStdString();
    QProcess& second = start(deep, {QString::fromUtf8(link)});
    EXPECT_EQ(exitCode(second), 0) << second.readAllStandardError().toStdString();
    EXPECT_FALSE(waitForOutput(first, out, "url " + link).isEmpty()) << out.toStdString();
    ::close(squatter);
}

}  // namespace
}  // namespace halvoro
