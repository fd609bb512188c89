#include "Platform/X11ErrorTrap.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <X11/Xlib.h>

namespace halvoro::X11ErrorTrap {

namespace {

std::mutex mutex;
std::vector<Display*> adopted;
XErrorHandler previous = nullptr;
bool installed = false;

int onError(Display* display, XErrorEvent* event) {
    XErrorHandler next = nullptr;
    {
        std::lock_guard lock(mutex);
        if (std::ranges::find(adopted, display) != adopted.end()) {
            return 0;
        }
        next = previous;
    }
    return next ? next(display, event) : 0;
}

}  // namespace

void adopt(Display* display) {
    std::lock_guard lock(mutex);
    if (!installed) {
        previous = XSetErrorHandler(onError);
        installed = true;
    }
    adopted.push_back(display);
}

void release(Display* display) {
    std::lock_guard lock(mutex);
    std::erase(adopted, display);
}

}  // namespace halvoro::X11ErrorTrap
