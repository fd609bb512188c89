#pragma once

#include <benchmark/benchmark.h>

#include <QFile>
#include <algorithm>
#include <string>
#include <vector>

namespace halvoro::bench {

// The 1-minute load average now, to give beside a figure; -1 when it cannot be read.
inline double loadNow() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : -1;
}

// Reports `values` as `name`_median_ms, `name`_min_ms and `name`_max_ms.
inline void reportSpread(benchmark::State& state, const std::string& name,
                         std::vector<double> values) {
    if (values.empty()) {
        return;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    state.counters[name + "_median_ms"] =
        values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    state.counters[name + "_min_ms"] = values.front();
    state.counters[name + "_max_ms"] = values.back();
}

}  // namespace halvoro::bench
