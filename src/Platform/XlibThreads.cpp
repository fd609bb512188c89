#include "Platform/XlibThreads.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace halvoro {

bool XlibThreads::prepare() {
    XInitThreads();
    // Without a display nothing in the process uses XInput.
    static Display* const keeper = XOpenDisplay(nullptr);
    if (!keeper) {
        return false;
    }
    int opcode = 0;
    int event = 0;
    int error = 0;
    if (XQueryExtension(keeper, "XInputExtension", &opcode, &event, &error)) {
        int major = 2;
        int minor = 0;
        XIQueryVersion(keeper, &major, &minor);
    }
    return true;
}

}  // namespace halvoro
