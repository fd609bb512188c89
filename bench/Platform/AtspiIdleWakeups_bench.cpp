// How often the accessibility reader's threads wake at idle after a dictation's reads (0 is
// the goal: a tray app at rest should not wake at all), beside the bare Qt tray program's
// own wake-ups over the same time. Wake-ups are context switches of the threads, from
// /proc/<pid>/task/*/status, over a few seconds. A private bus with a fake application
// stands in for the desktop.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <chrono>
#include <thread>

#include "AtspiPeer.h"
#include "Platform/AtspiClient.h"
#include "support/ServiceProcess.h"

namespace {

using namespace std::chrono_literals;
using halvoro::AtspiClient;
using halvoro::test::AtspiNode;

// Context switches of the threads of `pid` (those named `name` when one is given), and how
// many threads were counted.
std::uint64_t switches(qint64 pid, const QString& name = {}, int* threads = nullptr) {
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    std::uint64_t total = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!name.isEmpty() && (!comm.open(QIODevice::ReadOnly) ||
                                QString::fromUtf8(comm.readAll()).trimmed() != name)) {
            continue;
        }
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly)) {
            continue;
        }
        if (threads) {
            ++*threads;
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.contains("ctxt_switches:")) {
                total += line.mid(line.indexOf(':') + 1).trimmed().toULongLong();
            }
        }
    }
    return total;
}

struct Rates {
    double reader;
    double tray;
};

// Wake-ups per second of the reader's threads and of the tray program over `period`.
Rates idleRates(qint64 tray, std::chrono::seconds period) {
    const auto readerBefore = switches(getpid(), QStringLiteral("halvoro-a11y"));
    const auto trayBefore = tray > 0 ? switches(tray) : 0;
    std::this_thread::sleep_for(period);
    const auto seconds = static_cast<double>(period.count());
    return {static_cast<double>(switches(getpid(), QStringLiteral("halvoro-a11y")) - readerBefore) /
                seconds,
            tray > 0 ? static_cast<double>(switches(tray) - trayBefore) / seconds : -1};
}

// What a dictation asks of the reader: the length before and after typing, then the whole
// text for the correction read.
void dictationReads(AtspiClient& reader) {
    for (int i = 0; i < 3; ++i) {
        reader.withFocusedElement(getpid(), AtspiClient::Kind::read,
                                  [](AtspiClient::Element& element) { element.length(); });
    }
    reader.withFocusedElement(getpid(), AtspiClient::Kind::read,
                              [](AtspiClient::Element& element) { element.text(); });
}

void BM_ReaderWakeupsAtIdle(benchmark::State& state) {
    auto bus = halvoro::test::DbusSession::start();
    if (!bus) {
        state.SkipWithError("dbus-daemon is not installed");
        return;
    }
    auto registry = halvoro::test::AtspiPeer::startRegistry(bus->address());
    std::vector<AtspiNode> nodes(3);
    nodes[0].children = {1};
    nodes[1].states = {halvoro::test::kActive, halvoro::test::kShowing, halvoro::test::kVisible};
    nodes[1].children = {2};
    nodes[2].states = {halvoro::test::kFocused, halvoro::test::kShowing, halvoro::test::kVisible};
    nodes[2].text = QStringLiteral("dictated words");
    nodes[2].editable = true;
    auto app = halvoro::test::AtspiPeer::start(bus->address(), nodes);
    registry->setApplications({app->uniqueName()});

    QProcess tray;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("DISPLAY"))) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    tray.setProcessEnvironment(environment);
    tray.setProcessChannelMode(QProcess::ForwardedChannels);
    tray.start(QStringLiteral(HALVORO_BARE_TRAY), {});
    tray.waitForStarted(5000);

    AtspiClient::Options options;
    options.busAddress = bus->address();
    AtspiClient reader(options);
    const auto period = std::chrono::seconds(state.range(0));
    Rates idle{};
    Rates pinging{};
    for (auto _ : state) {
        dictationReads(reader);
        std::this_thread::sleep_for(200ms);
        idle = idleRates(tray.processId(), period);
        // An application that stops answering is pinged until it answers again.
        app->setAnswering(false);
        dictationReads(reader);
        std::this_thread::sleep_for(200ms);
        pinging = idleRates(tray.processId(), period);
        app->setAnswering(true);
    }
    state.counters["reader_wakeups_per_s"] = idle.reader;
    state.counters["reader_wakeups_per_s_pinging"] = pinging.reader;
    state.counters["bare_tray_wakeups_per_s"] = idle.tray;
    int threads = 0;
    switches(getpid(), QStringLiteral("halvoro-a11y"), &threads);
    state.counters["reader_threads"] = threads;
    tray.kill();
    tray.waitForFinished(3000);
}
BENCHMARK(BM_ReaderWakeupsAtIdle)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
