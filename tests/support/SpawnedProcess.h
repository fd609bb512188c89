#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

namespace halvoro::test {

// A helper program started with posix_spawn, for fixtures of tests that run threads.
//
// QProcess starts its child with a vfork-like clone for which ThreadSanitizer runs its fork
// hooks in the child, on the parent's own memory and thread state: afterwards it no longer
// sees the starting thread's locks, so every later hand-off of that thread looks like a race,
// and a process with other threads dies at its next thread start. posix_spawn's clone is not
// one it intercepts.
//
// Its standard output can be read line by line, its standard input written and closed.
class SpawnedProcess {
  public:
    enum class Stream { discarded, inherited, piped };
    struct Options {
        // A pipe to the program's standard input, else it reads /dev/null.
        bool input = false;
        Stream output = Stream::discarded;
        // The standard error is the test's unless quiet.
        bool quiet = false;
        // The test's own environment when none.
        std::optional<QProcessEnvironment> environment;
    };

    // `program` is looked for on PATH unless it holds a slash; none when it cannot start.
    static std::unique_ptr<SpawnedProcess> start(const QString& program,
                                                 const QStringList& arguments, Options options);
    // Stops the program.
    ~SpawnedProcess();
    SpawnedProcess(const SpawnedProcess&) = delete;
    SpawnedProcess& operator=(const SpawnedProcess&) = delete;

    pid_t processId() const { return pid_; }

    // The next line of its output without the line end; none once it closed its output or
    // after `timeout` (zero: only a line already there).
    std::optional<QByteArray> readLine(std::chrono::milliseconds timeout);
    bool write(const QByteArray& data);
    void closeInput();
    // Reaps it when it ended.
    bool running();
    // Asks it to end and kills it when it has not within 3 s; waits for it either way.
    void stop();

  private:
    SpawnedProcess() = default;
    bool reap(std::chrono::milliseconds within);

    pid_t pid_ = -1;
    bool ended_ = false;
    int input_ = -1;
    int output_ = -1;
    QByteArray buffered_;
};

}  // namespace halvoro::test
