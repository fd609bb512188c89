#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace halvoro::bench {

// A process's memory as the kernel counts it, in MiB: resident, proportional (each
// shared page divided among the processes mapping it) and anonymous (heap, stacks,
// private allocations); its thread count; and its peak resident memory so far. Negative when
// the process is gone.
struct ProcessMemory {
    double rssMiB = -1;
    double pssMiB = -1;
    double anonMiB = -1;
    int threads = -1;
    double peakRssMiB = -1;

    static ProcessMemory of(qint64 pid) {
        ProcessMemory memory;
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (!rollup.open(QIODevice::ReadOnly)) {
            return memory;
        }
        for (const QByteArray& line : rollup.readAll().split('\n')) {
            const auto field = [&line](const char* name) -> double {
                if (!line.startsWith(name)) {
                    return -1;
                }
                // "Rss:   12345 kB"
                return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble() /
                       1024.0;
            };
            if (const double value = field("Rss:"); value >= 0) {
                memory.rssMiB = value;
            } else if (const double pss = field("Pss:"); pss >= 0) {
                memory.pssMiB = pss;
            } else if (const double anon = field("Anonymous:"); anon >= 0) {
                memory.anonMiB = anon;
            }
        }
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("Threads:")) {
                    memory.threads = line.mid(8).trimmed().toInt();
                } else if (line.startsWith("VmHWM:")) {  // "VmHWM:   12345 kB"
                    memory.peakRssMiB =
                        line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
                }
            }
        }
        return memory;
    }
};

}  // namespace halvoro::bench
