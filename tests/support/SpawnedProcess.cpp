/*
 * Launches a program with posix_spawnp, connecting its standard input and output either to pipes
 * whose parent ends are kept in input_ and output_, or to /dev/null. readLine gathers output in
 * buffered_ and cuts it at newlines; write repeats until every byte is sent. running and stop both
 * go through reap, which polls waitpid and sets ended_ once the child is collected; stop does
 * nothing once ended_ is set.
 */
#include "SpawnedProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <thread>
#include <vector>

extern char** environ;

namespace halvoro::test {

namespace {

using Clock = std::chrono::steady_clock;

// Resetting to -1 makes a second close of the same descriptor a no-op.
void closeFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// Strings for an argv or envp array, and the array itself.
class CStrings {
  public:
    explicit CStrings(const QStringList& strings) {
        for (const QString& string : strings) {
            data_.push_back(string.toLocal8Bit());
        }
        // Pointers are taken only once data_ has stopped growing, and the trailing null ends the
        // array as exec requires.
        for (QByteArray& string : data_) {
            pointers_.push_back(string.data());
        }
        pointers_.push_back(nullptr);
    }
    char** get() { return pointers_.data(); }

  private:
    std::vector<QByteArray> data_;
    std::vector<char*> pointers_;
};

}  // namespace

std::unique_ptr<SpawnedProcess> SpawnedProcess::start(const QString& program,
                                                      const QStringList& arguments,
                                                      Options options) {
    // A write to a program that has ended fails instead of ending the test, as with QProcess.
    std::signal(SIGPIPE, SIG_IGN);
    // Both ends close on exec; the child's end is duplicated onto its standard stream,
    // which clears that.
    int inputPipe[2] = {-1, -1};
    // Descriptors start at -1 so the cleanup skips pipes that were never made.
    int outputPipe[2] = {-1, -1};
    const bool pipeOutput = options.output == Stream::piped;
    // When the input pipe fails the output pipe is never made; all four ends are closed either
    // way.
    if ((options.input && ::pipe2(inputPipe, O_CLOEXEC) != 0) ||
        (pipeOutput && ::pipe2(outputPipe, O_CLOEXEC) != 0)) {
        for (int* fd : {&inputPipe[0], &inputPipe[1], &outputPipe[0], &outputPipe[1]}) {
            closeFd(*fd);
        }
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.input) {
        posix_spawn_file_actions_adddup2(&actions, inputPipe[0], STDIN_FILENO);
    } else {
        // Without an input pipe the child reads end of file at once instead of the test's standard
        // input.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    if (pipeOutput) {
        posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
    } else if (options.output == Stream::discarded) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (options.quiet) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }

    // argv[0] is also the file posix_spawnp looks for on PATH.
    CStrings argv(QStringList{program} + arguments);
    std::optional<CStrings> envp;
    if (options.environment) {
        envp.emplace(options.environment->toStringList());
    }
    std::unique_ptr<SpawnedProcess> process(new SpawnedProcess);
    // posix_spawnp returns an error number instead of setting errno, and writes the child's id
    // straight into pid_.
    const int failed = ::posix_spawnp(&process->pid_, argv.get()[0], &actions, nullptr, argv.get(),
                                      envp ? envp->get() : environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends in every case, so the reader sees end of file when the
    // child exits and the child sees it after closeInput.
    closeFd(inputPipe[0]);
    closeFd(outputPipe[1]);
    process->input_ = inputPipe[1];
    process->output_ = outputPipe[0];
    if (failed != 0) {
        // Marking it ended makes the destructor skip stop, which would signal a pid that was never
        // made, while still closing the parent's pipe ends.
        process->ended_ = true;
        return nullptr;
    }
    return process;
}

SpawnedProcess::~SpawnedProcess() {
    stop();
    closeFd(input_);
    closeFd(output_);
}

std::optional<QByteArray> SpawnedProcess::readLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // A line already buffered is returned before reading more: buffered "a\nb" gives "a" and
        // keeps "b".
        if (const qsizetype end = buffered_.indexOf('\n'); end >= 0) {
            QByteArray line = buffered_.left(end);
            buffered_.remove(0, end + 1);
            return line;
        }
        // After the output closes, a trailing part with no newline is never returned.
        if (output_ < 0) {
            return std::nullopt;
        }
        // Clamped at zero because a negative timeout would make poll wait without limit.
        const auto left =
            std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                     std::chrono::milliseconds(0));
        pollfd ready{output_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        // Zero means the deadline passed; EINTR loops again with the remaining time recomputed.
        if (polled == 0 || (polled < 0 && errno != EINTR)) {
            return std::nullopt;
        }
        if (polled < 0) {
            continue;
        }
        char chunk[4096];
        const ssize_t got = ::read(output_, chunk, sizeof chunk);
        if (got > 0) {
            buffered_.append(chunk, got);
        } else if (got == 0 || errno != EINTR) {
            closeFd(output_);
        }
    }
}

bool SpawnedProcess::write(const QByteArray& data) {
    qsizetype written = 0;
    // Partial writes continue from `written`; an interrupted write counts as zero bytes and is
    // retried.
    while (input_ >= 0 && written < data.size()) {
        const ssize_t now = ::write(input_, data.constData() + written,
                                    static_cast<std::size_t>(data.size() - written));
        if (now < 0 && errno != EINTR) {
            return false;
        }
        written += std::max<ssize_t>(now, 0);
    }
    // False when there is no input pipe or it was closed.
    return input_ >= 0;
}

void SpawnedProcess::closeInput() {
    closeFd(input_);
}

bool SpawnedProcess::running() {
    // A zero wait makes reap check waitpid exactly once.
    return !reap(std::chrono::milliseconds(0));
}

void SpawnedProcess::stop() {
    if (ended_) {
        return;
    }
    ::kill(pid_, SIGCONT);  // a stopped program cannot act on SIGTERM
    ::kill(pid_, SIGTERM);
    // The program gets 3 s after SIGTERM, then SIGKILL and up to 10 s more.
    if (!reap(std::chrono::seconds(3))) {
        ::kill(pid_, SIGKILL);
        reap(std::chrono::seconds(10));
    }
}

bool SpawnedProcess::reap(std::chrono::milliseconds within) {
    const auto deadline = Clock::now() + within;
    while (!ended_) {
        const pid_t done = ::waitpid(pid_, nullptr, WNOHANG);
        // ECHILD means the child is already collected or not ours, so it is treated as ended;
        // otherwise waitpid is retried every 10 ms until the deadline.
        if (done == pid_ || (done < 0 && errno == ECHILD)) {
            ended_ = true;
            break;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace halvoro::test
