// Connections that use XInput opened and closed on several threads at once, as the key
// monitor and the permission probe do at launch.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/XlibThreads.h"
#include "support/ServiceProcess.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace halvoro {
namespace {

// Opens a connection, speaks XInput on it (its first use registers the connection with
// libXi), asks for the devices and closes it.
bool oneConnection() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    int opcode = 0;
    int event = 0;
    int error = 0;
    bool spoke = false;
    if (XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) {
        int major = 2;
        int minor = 1;
        spoke = XIQueryVersion(display, &major, &minor) == Success;
        int count = 0;
        if (XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count)) {
            XIFreeDeviceInfo(devices);
        }
    }
    XCloseDisplay(display);
    return spoke;
}

TEST(XlibThreadsTest, XInputConnectionsComeAndGoOnManyThreads) {
    const auto server = test::XvfbServer::start();
    ASSERT_NE(server, nullptr) << "Xvfb did not start";
    qputenv("DISPLAY", server->display().toUtf8());
    XlibThreads::prepare();

    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&failures] {
            for (int i = 0; i < 150; ++i) {
                if (!oneConnection()) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace halvoro
