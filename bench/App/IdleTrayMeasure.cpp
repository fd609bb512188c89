/*
 * Runs the bare tray program beside the app being measured and samples both processes' memory in
 * named phases, which report later turns into benchmark counters. startBareTray has to succeed
 * before settleAndSample, since every sample reads the bare tray's process id. Each phase appends
 * one entry holding the mean of five readings per process. closeMainWindow finds the app's window
 * through xdotool and sends it alt+F4, so a phase sampled afterwards shows the app with its window
 * closed.
 */
#include "IdleTrayMeasure.h"

#include <QProcessEnvironment>

#include "DictationDesktop.h"
#include "support/TestUtil.h"

namespace halvoro::bench {

using namespace std::chrono_literals;

namespace {

// The first shown window titled exactly `title`; empty for none.
QString shownWindowTitled(const QString& title) {
    // The name pattern is anchored at both ends, so only an exact title matches. The result is the
    // first line of xdotool's output, or empty when it found nothing, failed or did not finish
    // within 5 s.
    QProcess tool;
    tool.start("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"});
    tool.waitForFinished(5000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed().section('\n', 0, 0);
}

// The mean of `readings`, field by field.
ProcessMemory mean(const std::vector<ProcessMemory>& readings) {
    // Sizes are averaged, but threads keep the largest reading: threads 12, 14, 13 give 14, while
    // RSS 100 and 102 give 101.
    ProcessMemory sum{0, 0, 0, 0};
    for (const ProcessMemory& reading : readings) {
        sum.rssMiB += reading.rssMiB;
        sum.pssMiB += reading.pssMiB;
        sum.anonMiB += reading.anonMiB;
        sum.threads = std::max(sum.threads, reading.threads);
    }
    const auto count = static_cast<double>(readings.size());
    return {sum.rssMiB / count, sum.pssMiB / count, sum.anonMiB / count, sum.threads};
}

}  // namespace

IdleTrayMeasure::~IdleTrayMeasure() {
    // Asks the tray to end first, allows 5 s, and only then kills it, so the process is not left
    // running after the measure.
    if (bareTray_.state() != QProcess::NotRunning) {
        bareTray_.terminate();
        if (!bareTray_.waitForFinished(5000)) {
            bareTray_.kill();
            bareTray_.waitForFinished(5000);
        }
    }
}

bool IdleTrayMeasure::startBareTray(QString* why) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Forces the X11 platform plugin for the bare tray, whatever session the caller runs in.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("WAYLAND_DISPLAY");
    bareTray_.setProcessEnvironment(env);
    // With merged channels, a full line on either stdout or stderr counts as the item being shown;
    // the check polls in 10 ms reads for up to 10 s.
    bareTray_.setProcessChannelMode(QProcess::MergedChannels);
    bareTray_.start(HALVORO_BARE_TRAY, {});
    const bool shown = bareTray_.waitForStarted(10000) && test::waitUntil(
                                                              [this] {
                                                                  bareTray_.waitForReadyRead(10);
                                                                  return bareTray_.canReadLine();
                                                              },
                                                              10s);
    if (!shown) {
        *why = "the bare tray program did not show its item";
    }
    return shown;
}

void IdleTrayMeasure::settleAndSample(const std::string& phase) {
    // Waits 10 s of idle time, then takes five readings 1 s apart.
    test::spin(10s);
    std::vector<ProcessMemory> app;
    std::vector<ProcessMemory> bare;
    for (int reading = 0; reading < 5; ++reading) {
        app.push_back(ProcessMemory::of(appPid_));
        bare.push_back(ProcessMemory::of(bareTray_.processId()));
        test::spin(1s);
    }
    phases_.push_back({phase, mean(app), mean(bare)});
}

bool IdleTrayMeasure::closeMainWindow() {
    QString window;
    if (!test::waitUntil(
            [&] { return !(window = shownWindowTitled(QStringLiteral("Halvoro"))).isEmpty(); },
            10s)) {
        return false;
    }
    // As a user would look at it before closing it.
    test::spin(3s);
    // Succeeds only if the titled window is gone within 10 s of the key press.
    return test::DictationDesktop::pressIn(window, "alt+F4") &&
           test::waitUntil([] { return shownWindowTitled(QStringLiteral("Halvoro")).isEmpty(); },
                           10s);
}

void IdleTrayMeasure::report(benchmark::State& state) const {
    for (const Phase& phase : phases_) {
        const auto put = [&](const std::string& who, const ProcessMemory& memory) {
            state.counters[phase.name + "_" + who + "_rss_mib"] = memory.rssMiB;
            state.counters[phase.name + "_" + who + "_pss_mib"] = memory.pssMiB;
            state.counters[phase.name + "_" + who + "_anon_mib"] = memory.anonMiB;
            state.counters[phase.name + "_" + who + "_threads"] = memory.threads;
        };
        put("app", phase.app);
        put("bare", phase.bare);
        // For example, an app RSS of 90 MiB beside a bare RSS of 30 MiB gives 3.
        state.counters[phase.name + "_rss_x_bare"] = phase.app.rssMiB / phase.bare.rssMiB;
        state.counters[phase.name + "_pss_x_bare"] = phase.app.pssMiB / phase.bare.pssMiB;
    }
}

}  // namespace halvoro::bench
