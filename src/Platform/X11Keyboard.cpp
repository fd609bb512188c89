#include "Platform/X11Keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <thread>

namespace halvoro {

namespace {

// Time for clients to pick up a changed key mapping before a key uses it, and to decode
// the last key before the mapping goes back.
constexpr auto kRemapSettle = std::chrono::milliseconds(25);

KeySym keysymFor(char32_t c) {
    switch (c) {
        case U'\n':
        case U'\r':
            return XK_Return;
        case U'\t':
            return XK_Tab;
        case U'\b':
            return XK_BackSpace;
        default:
            break;
    }
    if ((c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff)) {
        return c;
    }
    return 0x01000000 | c;
}

char32_t lookupKey(char32_t c) {
    return c == U'\n' ? U'\r' : c;
}

}  // namespace

std::shared_ptr<X11Keyboard> X11Keyboard::open() {
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    int reason = 0;
    Display* display = XkbOpenDisplay(nullptr, &event, &error, &major, &minor, &reason);
    if (!display) {
        return nullptr;
    }
    int testEvent = 0, testError = 0, testMajor = 0, testMinor = 0;
    if (!XTestQueryExtension(display, &testEvent, &testError, &testMajor, &testMinor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    (void)opcode;
    XkbSelectEvents(display, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                    XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
    return std::shared_ptr<X11Keyboard>(new X11Keyboard(display, event));
}

std::shared_ptr<X11Keyboard> X11Keyboard::shared() {
    static std::mutex mutex;
    static std::weak_ptr<X11Keyboard> instance;
    std::lock_guard lock(mutex);
    auto keyboard = instance.lock();
    if (!keyboard) {
        keyboard = open();
        instance = keyboard;
    }
    return keyboard;
}

X11Keyboard::X11Keyboard(_XDisplay* display, int xkbEventBase)
    : display_(display), xkbEventBase_(xkbEventBase) {}

X11Keyboard::~X11Keyboard() {
    XCloseDisplay(display_);
}

void X11Keyboard::flush() {
    XSync(display_, False);
}

void X11Keyboard::releaseHeldModifiers() {
    XModifierKeymap* modmap = XGetModifierMapping(display_);
    if (!modmap) {
        return;
    }
    char keys[32] = {};
    XQueryKeymap(display_, keys);
    for (int i = 0; i < 8 * modmap->max_keypermod; ++i) {
        const KeyCode code = modmap->modifiermap[i];
        if (code != 0 && (keys[code / 8] & (1 << (code % 8)))) {
            XTestFakeKeyEvent(display_, code, False, CurrentTime);
        }
    }
    XFreeModifiermap(modmap);
    flush();
}

void X11Keyboard::refreshLayout() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == xkbEventBase_) {
            const auto* xkbEvent = reinterpret_cast<const XkbAnyEvent*>(&event);
            if (xkbEvent->xkb_type == XkbMapNotify || xkbEvent->xkb_type == XkbNewKeyboardNotify) {
                mapChanged_ = true;
            }
        }
    }
    XkbStateRec state{};
    XkbGetState(display_, XkbUseCoreKbd, &state);
    if (mapChanged_ || state.group != group_ || state.locked_mods != locked_) {
        rebuild(state.group, state.locked_mods);
    }
}

void X11Keyboard::rebuild(unsigned int group, unsigned int lockedModifiers) {
    mapChanged_ = false;
    group_ = group;
    locked_ = lockedModifiers;
    strokes_.clear();
    spareKeycodes_.clear();
    std::fill(std::begin(modifierKeycode_), std::end(modifierKeycode_), 0);

    if (XModifierKeymap* modmap = XGetModifierMapping(display_)) {
        for (int bit = 0; bit < 8; ++bit) {
            for (int k = 0; k < modmap->max_keypermod; ++k) {
                const KeyCode code = modmap->modifiermap[bit * modmap->max_keypermod + k];
                if (code != 0) {
                    modifierKeycode_[bit] = code;
                    break;
                }
            }
        }
        XFreeModifiermap(modmap);
    }

    XkbDescPtr xkb =
        XkbGetMap(display_, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd);
    if (!xkb) {
        return;
    }
    unsigned int level3Mask = 0;
    for (int code = xkb->min_key_code; code <= xkb->max_key_code; ++code) {
        for (int i = 0; i < XkbKeyNumSyms(xkb, code); ++i) {
            if (XkbKeySymsPtr(xkb, code)[i] == XK_ISO_Level3_Shift) {
                level3Mask |= xkb->map->modmap[code];
            }
        }
    }
    std::vector<unsigned int> candidates{0, ShiftMask};
    if (level3Mask != 0) {
        candidates.push_back(level3Mask);
        candidates.push_back(ShiftMask | level3Mask);
    }

    for (int code = xkb->min_key_code; code <= xkb->max_key_code; ++code) {
        const int groups = XkbKeyNumGroups(xkb, code);
        if (groups == 0 || XkbKeyNumSyms(xkb, code) == 0) {
            if (code >= 8 && code <= 255) {
                spareKeycodes_.push_back(static_cast<std::uint8_t>(code));
            }
            continue;
        }
        if (xkb->map->modmap[code] != 0) {
            continue;  // modifier keys type nothing
        }
        const int g = static_cast<int>(group) % groups;
        const XkbKeyTypePtr type = XkbKeyKeyType(xkb, code, g);
        for (const unsigned int held : candidates) {
            const unsigned int effective = (held | lockedModifiers) & type->mods.mask;
            int level = 0;
            for (int e = 0; e < type->map_count; ++e) {
                if (type->map[e].active && type->map[e].mods.mask == effective) {
                    level = type->map[e].level;
                    break;
                }
            }
            if (level >= XkbKeyGroupWidth(xkb, code, g)) {
                continue;
            }
            const KeySym sym = XkbKeySymEntry(xkb, code, level, g);
            if (sym == NoSymbol) {
                continue;
            }
            const char32_t c = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(sym));
            if (c != 0) {
                strokes_.try_emplace(c, Stroke{static_cast<std::uint8_t>(code), held});
            }
        }
    }
    XkbFreeKeyboard(xkb, 0, True);
}

std::optional<X11Keyboard::Stroke> X11Keyboard::strokeFor(char32_t character) const {
    const auto found = strokes_.find(lookupKey(character));
    if (found == strokes_.end()) {
        return std::nullopt;
    }
    // A modifier level we cannot hold is as good as absent.
    for (int bit = 0; bit < 8; ++bit) {
        if ((found->second.modifiers & (1U << bit)) && modifierKeycode_[bit] == 0) {
            return std::nullopt;
        }
    }
    return found->second;
}

void X11Keyboard::holdModifiers(unsigned int mask, bool down) {
    for (int bit = 0; bit < 8; ++bit) {
        if (mask & (1U << bit)) {
            XTestFakeKeyEvent(display_, modifierKeycode_[bit], down ? True : False, CurrentTime);
        }
    }
}

std::unique_ptr<X11Keyboard::Session> X11Keyboard::beginTyping() {
    return std::unique_ptr<Session>(new Session(*this));
}

X11Keyboard::Session::Session(X11Keyboard& keyboard) : keyboard_(keyboard), lock_(keyboard.mutex_) {
    keyboard_.releaseHeldModifiers();
    keyboard_.refreshLayout();
}

X11Keyboard::Session::~Session() {
    if (remapped_.empty()) {
        return;
    }
    std::this_thread::sleep_for(kRemapSettle);
    for (const auto& [character, code] : remapped_) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(keyboard_.display_, code, 1, &none, 1);
    }
    keyboard_.flush();
}

bool X11Keyboard::Session::press(char32_t character) {
    Display* display = keyboard_.display_;
    if (const auto stroke = keyboard_.strokeFor(character)) {
        keyboard_.holdModifiers(stroke->modifiers, true);
        XTestFakeKeyEvent(display, stroke->keycode, True, CurrentTime);
        keyboard_.flush();
        return true;
    }
    const auto found = remapped_.find(character);
    if (found != remapped_.end()) {
        XTestFakeKeyEvent(display, found->second, True, CurrentTime);
        keyboard_.flush();
        return true;
    }
    const auto& spares = keyboard_.spareKeycodes_;
    if (spares.empty()) {
        return false;
    }
    const std::uint8_t code = spares[nextSpare_++ % spares.size()];
    if (std::erase_if(remapped_, [code](const auto& entry) { return entry.second == code; }) > 0) {
        // The keycode still carries an earlier character; let clients decode that first.
        std::this_thread::sleep_for(kRemapSettle);
    }
    KeySym syms[2] = {keysymFor(character), keysymFor(character)};
    XChangeKeyboardMapping(display, code, 2, syms, 1);
    keyboard_.flush();
    std::this_thread::sleep_for(kRemapSettle);
    remapped_.emplace(character, code);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    keyboard_.flush();
    return true;
}

bool X11Keyboard::Session::release(char32_t character) {
    Display* display = keyboard_.display_;
    if (const auto stroke = keyboard_.strokeFor(character)) {
        XTestFakeKeyEvent(display, stroke->keycode, False, CurrentTime);
        keyboard_.holdModifiers(stroke->modifiers, false);
        keyboard_.flush();
        return true;
    }
    const auto found = remapped_.find(character);
    if (found == remapped_.end()) {
        return false;
    }
    XTestFakeKeyEvent(display, found->second, False, CurrentTime);
    keyboard_.flush();
    return true;
}

bool X11Keyboard::tapChord(const std::vector<unsigned long>& modifierKeysyms,
                           unsigned long keysym) {
    std::lock_guard lock(mutex_);
    releaseHeldModifiers();
    const KeyCode key = XKeysymToKeycode(display_, keysym);
    if (key == 0) {
        return false;
    }
    std::vector<KeyCode> modifiers;
    for (const unsigned long sym : modifierKeysyms) {
        if (const KeyCode code = XKeysymToKeycode(display_, sym)) {
            modifiers.push_back(code);
        }
    }
    for (const KeyCode code : modifiers) {
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
    }
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        XTestFakeKeyEvent(display_, *it, False, CurrentTime);
    }
    flush();
    return true;
}

}  // namespace halvoro
