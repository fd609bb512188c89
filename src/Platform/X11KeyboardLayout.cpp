#include "Platform/X11KeyboardLayout.h"

#include <cstring>
#include <string_view>

// Xlib defines macros (Status, None, Bool) that clash with Qt: include it last.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace halvoro::X11KeyboardLayout {

bool rightAltIsAltGr(_XDisplay* display) {
    XkbDescPtr keyboard = XkbGetMap(display, XkbKeySymsMask, XkbUseCoreKbd);
    if (!keyboard) {
        return false;
    }
    bool altGr = false;
    if (XkbGetNames(display, XkbKeyNamesMask, keyboard) == Success && keyboard->names &&
        keyboard->names->keys && keyboard->map) {
        for (int keycode = keyboard->min_key_code; keycode <= keyboard->max_key_code; ++keycode) {
            const char* name = keyboard->names->keys[keycode].name;
            if (std::string_view(name, strnlen(name, XkbKeyNameLength)) != "RALT") {
                continue;
            }
            const KeySym keysym = XkbKeyNumSyms(keyboard, keycode) > 0
                                      ? XkbKeySymEntry(keyboard, keycode, 0, 0)
                                      : NoSymbol;
            altGr = keysym == XK_ISO_Level3_Shift || keysym == XK_Mode_switch;
            break;
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return altGr;
}

bool rightAltIsAltGr(const QByteArray& displayName) {
    Display* display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display) {
        return false;
    }
    const bool altGr = rightAltIsAltGr(display);
    XCloseDisplay(display);
    return altGr;
}

}  // namespace halvoro::X11KeyboardLayout
