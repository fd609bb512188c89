#pragma once

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QString>
#include <vector>

#include "ProcessMemory.h"

namespace halvoro::bench {

// Idle memory of the app beside the bare Qt tray program, both on the benchmark's desktop:
// each phase waits for the processes to settle, then averages a few readings of each.
class IdleTrayMeasure {
  public:
    explicit IdleTrayMeasure(qint64 appPid) : appPid_(appPid) {}
    ~IdleTrayMeasure();

    // Starts the bare tray (HALVORO_BARE_TRAY) and waits for its tray item; false with `why`.
    bool startBareTray(QString* why);
    // Lets both processes idle, then records their readings under `phase`.
    void settleAndSample(const std::string& phase);
    // Closes the app's main window as its title bar's close button does, and waits until
    // it is gone; false when no window was shown or it stayed.
    bool closeMainWindow();
    // Every phase's readings as counters: "<phase>_app_rss_mib", ..., and the app's RSS and
    // PSS as multiples of the bare tray's.
    void report(benchmark::State& state) const;

  private:
    struct Phase {
        std::string name;
        ProcessMemory app;
        ProcessMemory bare;
    };

    qint64 appPid_;
    QProcess bareTray_;
    std::vector<Phase> phases_;
};

}  // namespace halvoro::bench
