// Peers that connect to the URL relay and then say nothing. Waits for a line on stdin,
// opens the given number of connections (blocking, so each waits for room in the backlog),
// prints "ready" and holds them until stdin closes.
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const std::string path = argv[1];
    const int count = std::atoi(argv[2]);
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;  // the parent may have lowered its own
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    std::string go;
    if (!std::getline(std::cin, go)) {
        return 2;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return 2;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    std::vector<int> held;
    int connected = 0;
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) {
            break;
        }
        held.push_back(fd);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
            ++connected;
        }
    }
    std::printf("ready %d\n", connected);
    std::fflush(stdout);
    while (std::getline(std::cin, go)) {
    }
    for (int fd : held) {
        ::close(fd);
    }
    return 0;
}
