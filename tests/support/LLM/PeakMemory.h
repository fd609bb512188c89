#pragma once

#include <QByteArray>
#include <QFile>

namespace halvoro::test {

// How far this process's resident memory rose above where it stood when the probe was
// made: the kernel's peak is reset then, so earlier work does not count.
class PeakMemoryGrowth {
  public:
    PeakMemoryGrowth() {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly)) {
            reset.write("5");  // resets VmHWM to the current resident size
        }
        start_ = statusKiB("VmRSS:");
    }

    double mebibytes() const { return static_cast<double>(statusKiB("VmHWM:") - start_) / 1024.0; }

  private:
    static qint64 statusKiB(const QByteArray& field) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) {
            return 0;
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field)) {  // "VmHWM:   12345 kB"
                return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
            }
        }
        return 0;
    }

    qint64 start_ = 0;
};

}  // namespace halvoro::test
