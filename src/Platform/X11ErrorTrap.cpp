#include "Platform/X11ErrorTrap.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include <X11/Xlib.h>

namespace halvoro::X11ErrorTrap {

namespace {

std::mutex mutex;
std::vector<Display*> adopted;
std::map<Display*, unsigned long long> counts;
XErrorHandler previous = nullptr;
bool installed = false;

int onError(Display* display, XErrorEvent* event) {
    XErrorHandler next = nullptr;
    {
        std::lock_guard lock(mutex);
        if (std::ranges::find(adopted, display) != adopted.end()) {
            ++counts[display];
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
    counts.erase(display);
}

unsigned long long errorCount(Display* display) {
    std::lock_guard lock(mutex);
    const auto found = counts.find(display);
    return found == counts.end() ? 0 : found->second;
}

}  // namespace halvoro::X11ErrorTrap
