// The accessibility reads the app makes of another application on a private X server: the
// read-back that confirms a landing, and the selected-text read an Ask over a selection
// makes. The landing check runs against every kind of application the app types into (our
// GTK 3, GTK 4 and Qt views, Firefox's text area, a Writer paragraph), each with the D-Bus
// messages one check sends on the accessibility bus, and beside it the same read made by
// pyatspi in a process of its own, timed in the same run. A read that does not return the
// field's text ends the benchmark with an error. On a 10 MiB document in the GTK 3 view, the
// landing check stands beside the replacement check, which reads the whole text.
#include <benchmark/benchmark.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QRegularExpression>
#include <future>
#include <stop_token>
#include <thread>

#include "ApplicationTargets.h"
#include "InjectionBenchMain.h"
#include "InjectionDesktop.h"
#include "Injector/ChainOrchestrator.h"
#include "Injector/LandingVerification.h"
#include "Injector/SystemAXValueReader.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

test::InjectionDesktop* desktop = nullptr;

const QString kBefore = QStringLiteral("Please send the quarterly report");
const QString kTyped = QStringLiteral(" today.");

enum class Read { landing, selection };
enum class Application { gtk3, gtk4, qt, firefox, writer };

// Runs `read` on a worker while this thread runs its event loop, as the app reads.
template <typename Read>
auto offTheMainThread(Read read) {
    auto result = std::async(std::launch::async, read);
    while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents();
        std::this_thread::yield();
    }
    return result.get();
}

// Firefox and Writer start once, on first use, and stay for the whole run.
test::InjectionTarget* target(Application application) {
    static std::unique_ptr<test::FirefoxTarget> firefox;
    static std::unique_ptr<test::WriterTarget> writer;
    QString why;
    switch (application) {
        case Application::gtk3:
            return desktop->gtkTarget();
        case Application::gtk4:
            return desktop->gtk4Target();
        case Application::qt:
            return &desktop->qtTarget();
        case Application::firefox:
            if (!firefox) {
                firefox = test::FirefoxTarget::start(true, false, &why);
            }
            return firefox.get();
        case Application::writer:
            if (!writer) {
                writer = test::WriterTarget::start(&why);
            }
            return writer.get();
    }
    return nullptr;
}

qint64 processId(test::InjectionTarget& target) {
    if (auto* ours = dynamic_cast<test::AppTarget*>(&target)) {
        return ours->processId();
    }
    return static_cast<test::ProgramTarget&>(target).processId();
}

// The target focused, holding the text, all of it selected; false when it could not be.
bool prepareTarget(test::InjectionTarget* target) {
    if (!desktop || !target) {
        return false;
    }
    desktop->focus(*target);
    target->clear();
    static const auto strategies = ChainOrchestrator::defaultStrategies();
    if (strategies[0]->inject(kBefore + kTyped, {}) || !target->waitForText(kBefore + kTyped)) {
        return false;
    }
    if (auto* ours = dynamic_cast<test::AppTarget*>(target)) {
        return ours->ask("selectall", "selected").has_value();
    }
    static_cast<test::ProgramTarget*>(target)->selectAll();
    test::spin(std::chrono::milliseconds(500));
    return true;
}

// Counts the method calls on the accessibility bus, through dbus-monitor.
class BusMessageCounter {
  public:
    BusMessageCounter() {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                           "GetAddress"),
            QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return;
        }
        monitor_.setProcessChannelMode(QProcess::SeparateChannels);
        monitor_.start("dbus-monitor",
                       {"--address", reply.arguments().first().toString(), "--profile"});
        if (!monitor_.waitForStarted(5000)) {
            return;
        }
        test::spin(std::chrono::milliseconds(500));  // it has become a monitor
        ok_ = monitor_.state() == QProcess::Running;
    }
    ~BusMessageCounter() { test::stopProcess(monitor_); }
    bool ok() const { return ok_; }

    // Method calls seen since the last call.
    qint64 take() {
        test::spin(std::chrono::milliseconds(200));  // the monitor has printed them
        qint64 calls = 0;
        while (monitor_.canReadLine()) {
            if (monitor_.readLine().startsWith("mc\t")) {
                ++calls;
            }
        }
        return calls;
    }

  private:
    QProcess monitor_;
    bool ok_ = false;
};

// The reference's median in milliseconds over `reads` reads; none when it did not read.
std::optional<double> referenceReadMs(qint64 pid, int reads) {
    QProcess python;
    python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    python.start("/usr/bin/python3",
                 {ATSPI_REFERENCE_READ, QString::number(pid), QString::number(reads)});
    if (!python.waitForFinished(120'000)) {
        python.kill();
        python.waitForFinished(1000);
        return std::nullopt;
    }
    static const QRegularExpression line(QStringLiteral("^median_ms ([0-9.]+) "));
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(python.readAll()));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toDouble();
}

void BM_AtspiReads(benchmark::State& state, Read read, Application application) {
    test::InjectionTarget* field = desktop ? target(application) : nullptr;
    if (!prepareTarget(field)) {
        state.SkipWithError("the target is missing or did not take the text");
        return;
    }
    const SystemAXValueReader reader;
    BusMessageCounter counter;
    counter.take();
    for (auto _ : state) {
        if (read == Read::landing) {
            const InjectionOutcome outcome = offTheMainThread([&reader] {
                const auto after = reader.focusedLength();
                return verifyGrowth(QString(), AXValueReading::TextLength{kBefore.size()}, after,
                                    reader.frontmostBundleID(), InjectionStrategyKind::keystroke);
            });
            if (!outcome.isSucceeded()) {
                state.SkipWithError("the landing was not read back");
                return;
            }
        } else if (offTheMainThread([&reader] { return reader.selectedText(); }) !=
                   kBefore + kTyped) {
            state.SkipWithError("the selection was not read");
            return;
        }
    }
    if (counter.ok()) {
        state.counters["messages"] = benchmark::Counter(static_cast<double>(counter.take()) /
                                                        static_cast<double>(state.iterations()));
    }
    if (read == Read::landing) {
        const std::optional<double> reference = referenceReadMs(processId(*field), 5);
        if (!reference) {
            state.SkipWithError("the pyatspi reference did not read the field");
            return;
        }
        state.counters["pyatspi_ms"] = *reference;
    }
}

constexpr qsizetype kBigDocument = 10 * 1024 * 1024;

// What the GTK 3 view's fill command puts in it: lines of 79 letters.
QString bigDocument() {
    QString document(kBigDocument, QChar('w'));
    for (qsizetype i = 79; i < kBigDocument; i += 80) {
        document[i] = QChar('\n');
    }
    return document;
}

// The GTK 3 view holding the big document with the typed text at its end.
bool prepareBigDocument(test::AppTarget* target) {
    if (!desktop || !target) {
        return false;
    }
    desktop->focus(*target);
    if (!target->ask("fill " + QByteArray::number(kBigDocument), "filled")) {
        return false;
    }
    static const auto strategies = ChainOrchestrator::defaultStrategies();
    return !strategies[0]->inject(kTyped, {}) &&
           target->waitForText(bigDocument() + kTyped, std::chrono::seconds(60));
}

enum class BigRead { landingCheck, replacementCheck };

// The landing check on a large document reads its length; beside it, the replacement check,
// which reads the whole text (as correction capture does).
void BM_AtspiReadsBigDocument(benchmark::State& state, BigRead read) {
    test::AppTarget* field = desktop ? desktop->gtkTarget() : nullptr;
    if (!prepareBigDocument(field)) {
        state.SkipWithError("the target is missing or did not take the document");
        return;
    }
    const SystemAXValueReader reader;
    const QString before = bigDocument();
    BusMessageCounter counter;
    counter.take();
    for (auto _ : state) {
        if (read == BigRead::landingCheck) {
            const InjectionOutcome outcome = offTheMainThread([&reader] {
                const auto after = reader.focusedLength();
                return verifyGrowth(QString(), AXValueReading::TextLength{kBigDocument}, after,
                                    reader.frontmostBundleID(), InjectionStrategyKind::keystroke);
            });
            if (!outcome.isSucceeded()) {
                state.SkipWithError("the landing was not read back");
                return;
            }
        } else {
            // The text typed over an empty selection, checked as a replacement.
            const InjectionOutcome outcome = offTheMainThread([&reader, &before] {
                return verifyLanding(kTyped, before, reader.focusedValue(),
                                     reader.frontmostBundleID(), InjectionStrategyKind::keystroke,
                                     0);
            });
            if (!outcome.isSucceeded()) {
                state.SkipWithError("the document was not read back");
                return;
            }
        }
    }
    if (counter.ok()) {
        state.counters["messages"] = benchmark::Counter(static_cast<double>(counter.take()) /
                                                        static_cast<double>(state.iterations()));
    }
}

void configure(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)
        ->Iterations(10)
        ->Repetitions(5)
        ->DisplayAggregatesOnly(true);
}

BENCHMARK_CAPTURE(BM_AtspiReads, landing_check_gtk3, Read::landing, Application::gtk3)
    ->Apply(configure);
BENCHMARK_CAPTURE(BM_AtspiReads, landing_check_gtk4, Read::landing, Application::gtk4)
    ->Apply(configure);
BENCHMARK_CAPTURE(BM_AtspiReads, landing_check_qt, Read::landing, Application::qt)
    ->Apply(configure);
BENCHMARK_CAPTURE(BM_AtspiReads, landing_check_firefox, Read::landing, Application::firefox)
    ->Apply(configure);
BENCHMARK_CAPTURE(BM_AtspiReads, landing_check_writer, Read::landing, Application::writer)
    ->Apply(configure);
BENCHMARK_CAPTURE(BM_AtspiReadsBigDocument, landing_check_gtk3_10mib, BigRead::landingCheck)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_AtspiReadsBigDocument, replacement_check_gtk3_10mib, BigRead::replacementCheck)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_AtspiReads, selected_text_gtk3, Read::selection, Application::gtk3)
    ->Apply(configure);
BENCHMARK_CAPTURE(BM_AtspiReads, selected_text_qt, Read::selection, Application::qt)
    ->Apply(configure);

}  // namespace
}  // namespace halvoro

int main(int argc, char** argv) {
    // The landing check logs every verdict; the figures are what counts here.
    qputenv("QT_LOGGING_RULES", "*.info=false");
    return halvoro::bench::runInjectionBenchmarks(argc, argv, halvoro::desktop);
}
