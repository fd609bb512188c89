#include "SpawnedProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>
#include <vector>

extern char** environ;

namespace halvoro::test {

namespace {

using Clock = std::chrono::steady_clock;

void closeFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

std::unique_ptr<SpawnedProcess> SpawnedProcess::start(const QString& program,
                                                      const QStringList& arguments,
                                                      Options options) {
    // Both ends close on exec; the child's end is duplicated onto its standard stream,
    // which clears that.
    int inputPipe[2] = {-1, -1};
    int outputPipe[2] = {-1, -1};
    if ((options.input && ::pipe2(inputPipe, O_CLOEXEC) != 0) ||
        (options.output && ::pipe2(outputPipe, O_CLOEXEC) != 0)) {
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
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    if (options.output) {
        posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }

    std::vector<QByteArray> strings{program.toLocal8Bit()};
    for (const QString& argument : arguments) {
        strings.push_back(argument.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& string : strings) {
        argv.push_back(string.data());
    }
    argv.push_back(nullptr);

    std::unique_ptr<SpawnedProcess> process(new SpawnedProcess);
    const int failed =
        ::posix_spawnp(&process->pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    closeFd(inputPipe[0]);
    closeFd(outputPipe[1]);
    process->input_ = inputPipe[1];
    process->output_ = outputPipe[0];
    if (failed != 0) {
        process->pid_ = -1;
        return nullptr;
    }
    return process;
}

SpawnedProcess::~SpawnedProcess() {
    stop();
    closeFd(input_);
    closeFd(output_);
}

std::optional<QString> SpawnedProcess::readLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (const qsizetype end = buffered_.indexOf('\n'); end >= 0) {
            QString line = QString::fromLocal8Bit(buffered_.left(end));
            buffered_.remove(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (output_ < 0 || left.count() <= 0) {
            return std::nullopt;
        }
        pollfd ready{output_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno != EINTR) {
            return std::nullopt;
        }
        if (polled <= 0) {
            continue;
        }
        char chunk[4096];
        const ssize_t got = ::read(output_, chunk, sizeof chunk);
        if (got <= 0) {
            if (got < 0 && errno == EINTR) {
                continue;
            }
            closeFd(output_);
            continue;
        }
        buffered_.append(chunk, got);
    }
}

void SpawnedProcess::closeInput() {
    closeFd(input_);
}

void SpawnedProcess::stop() {
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, SIGCONT);  // a stopped program cannot act on SIGTERM
    ::kill(pid_, SIGTERM);
    if (!reap(std::chrono::seconds(3))) {
        ::kill(pid_, SIGKILL);
        reap(std::chrono::seconds(10));
    }
    pid_ = -1;
}

bool SpawnedProcess::reap(std::chrono::milliseconds within) {
    const auto deadline = Clock::now() + within;
    do {
        const pid_t done = ::waitpid(pid_, nullptr, WNOHANG);
        if (done == pid_ || (done < 0 && errno == ECHILD)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (Clock::now() < deadline);
    return false;
}

}  // namespace halvoro::test
