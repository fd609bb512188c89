#include "Platform/X11ErrorTrap.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include <X11/Xlib.h>

namespace halvoro::X11ErrorTrap {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<Display*> adopted;
    std::map<Display*, unsigned long long> counts;
    XErrorHandler previous = nullptr;
    bool installed = false;
};

// Never destroyed: the clipboard's thread lives as long as the process and may meet an error
// while exit-time destructors run.
Registry& registry() {
    static auto* instance = new Registry;
    return *instance;
}

int onError(Display* display, XErrorEvent* event) {
    Registry& r = registry();
    XErrorHandler next = nullptr;
    {
        std::lock_guard lock(r.mutex);
        if (std::ranges::find(r.adopted, display) != r.adopted.end()) {
            ++r.counts[display];
            return 0;
        }
        next = r.previous;
    }
    return next ? next(display, event) : 0;
}

}  // namespace

void adopt(Display* display) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (!r.installed) {
        r.previous = XSetErrorHandler(onError);
        r.installed = true;
    }
    r.adopted.push_back(display);
}

void release(Display* display) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase(r.adopted, display);
    r.counts.erase(display);
}

unsigned long long errorCount(Display* display) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto found = r.counts.find(display);
    return found == r.counts.end() ? 0 : found->second;
}

}  // namespace halvoro::X11ErrorTrap
