#pragma once

#include <benchmark/benchmark.h>

#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

#include "DictationApp.h"
#include "DictationDesktop.h"

namespace halvoro::bench {

// Milliseconds on the monotonic clock.
qint64 nowMs();

// The boot-clock stamp (ms) of the first line at or after `from` that contains `text` or
// that `pattern` matches, as the app prints its lines with "%{time boot}"; -1 when none.
qint64 stampOf(const QString& log, qsizetype from, const QString& text);
qint64 stampOf(const QString& log, qsizetype from, const QRegularExpression& pattern);

// One end-to-end desktop for every benchmark and repetition of the process: the keyring
// library keeps a shared connection to the desktop's bus that must not go away under it.
// Null, with `state` skipped for the reason, when it did not come up.
test::DictationDesktop* desktopOrSkip(benchmark::State& state);

// The app with recognition and cleanup peers that turn any speech into "Hello world.",
// launched with the event-loop probe and the target application in front; false, with the
// reason in `why`, when it did not come up.
bool launchHelloWorld(test::DictationApp& app, test::DictationDesktop& desktop, QString* why);

// The program's main: runs the benchmarks it was given, then ends the shared desktop while
// Qt still runs.
int runDesktopBenchmarks(int argc, char** argv);

}  // namespace halvoro::bench
