#include "Platform/X11Keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <condition_variable>
#include <string_view>
#include <thread>
#include <unordered_set>

#include "Platform/SyntheticInput.h"
#include "Platform/X11ErrorTrap.h"

namespace halvoro {

namespace {

// Time for clients to decode the keys typed with a binding before that binding changes
// within a text, and after the last typing before the bindings are cleared.
constexpr auto kRebindSettle = std::chrono::milliseconds(100);
constexpr auto kUnbindAfter = std::chrono::seconds(1);
constexpr auto kModifierPoll = std::chrono::milliseconds(5);
// Covers a burst and the modifier wait before it; shortened to the settle once it is sent.
constexpr auto kBurstInFlight = std::chrono::seconds(5);
// Long enough for a client to run out of queued keys and insert what it buffered from them
// (Writer needs about 15 ms on an idle machine, more under load); only when there is no
// keycode to spare for a key without symbols.
constexpr auto kDrainPause = std::chrono::milliseconds(50);

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

KeySym keysymFor(char32_t c) {
    if ((c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff)) {
        return c;
    }
    return 0x01000000 | c;
}

bool isXTestDevice(Display* display, const XIDeviceInfo& device, Atom marker) {
    if (marker != None) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        const bool read =
            XIGetProperty(display, device.deviceid, marker, 0, 1, False, AnyPropertyType, &type,
                          &format, &items, &after, &data) == Success;
        const bool marked = read && items > 0 && data && data[0] != 0;
        if (data) {
            XFree(data);
        }
        if (read && type != None) {
            return marked;
        }
    }
    return std::string_view(device.name).ends_with("XTEST keyboard");
}

}  // namespace

std::shared_ptr<X11Keyboard> X11Keyboard::open() {
    int event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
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
    X11ErrorTrap::adopt(display);
    XkbSelectEvents(display, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                    XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
    return std::shared_ptr<X11Keyboard>(new X11Keyboard(display, event));
}

std::shared_ptr<X11Keyboard> X11Keyboard::shared() {
    static std::mutex mutex;
    // Never destroyed: its bindings outlive each text, and no exit-time teardown races
    // the thread that clears them.
    static auto* instance = new std::shared_ptr<X11Keyboard>;
    std::lock_guard lock(mutex);
    if (!*instance) {
        *instance = open();
    }
    return *instance;
}

X11Keyboard::X11Keyboard(_XDisplay* display, int xkbEventBase)
    : display_(display), xkbEventBase_(xkbEventBase), restorer_([this] { restoreWhenQuiet(); }) {}

X11Keyboard::~X11Keyboard() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    typed_.notify_all();
    restorer_.join();
    if (!boundCodes_.empty()) {
        std::this_thread::sleep_for(kRebindSettle);
        unbindAll();
    }
    X11ErrorTrap::release(display_);
    XCloseDisplay(display_);
}

void X11Keyboard::setKeysyms(const std::vector<std::pair<std::uint8_t, unsigned long>>& keys) {
    if (keys.empty()) {
        return;
    }
    // One request for every key, so clients fetch the changed map once, not once per key.
    XkbDescPtr xkb = XkbGetMap(display_, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (!xkb) {
        return;
    }
    int low = 255, high = 0;
    for (const auto& [code, keysym] : keys) {
        int types[XkbNumKbdGroups] = {XkbOneLevelIndex};
        if (keysym == NoSymbol) {
            XkbChangeTypesOfKey(xkb, code, 0, XkbGroup1Mask, types, nullptr);
        } else if (XkbChangeTypesOfKey(xkb, code, 1, XkbGroup1Mask, types, nullptr) == Success) {
            if (KeySym* syms = XkbResizeKeySyms(xkb, code, 1)) {
                syms[0] = keysym;
            }
        }
        low = std::min<int>(low, code);
        high = std::max<int>(high, code);
    }
    XkbMapChangesRec changes{};
    changes.changed = XkbKeySymsMask;
    changes.first_key_sym = static_cast<KeyCode>(low);
    changes.num_key_syms = static_cast<unsigned char>(high - low + 1);
    XkbChangeMap(display_, xkb, &changes);
    XkbFreeKeyboard(xkb, 0, True);
    XSync(display_, False);
}

void X11Keyboard::unbindAll() {
    std::vector<std::pair<std::uint8_t, unsigned long>> keys;
    for (const auto& [code, character] : boundCodes_) {
        keys.emplace_back(code, NoSymbol);
    }
    setKeysyms(keys);
    bound_.clear();
    boundCodes_.clear();
}

void X11Keyboard::restoreWhenQuiet() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (boundCodes_.empty()) {
            typed_.wait(lock, [this] { return stopping_ || !boundCodes_.empty(); });
            continue;
        }
        const auto due = lastTyped_ + kUnbindAfter;
        if (std::chrono::steady_clock::now() >= due) {
            unbindAll();
            continue;
        }
        typed_.wait_until(lock, due, [this] { return stopping_; });
    }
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
    heldModifierKeycodes_.clear();
    std::fill(std::begin(modifierKeycode_), std::end(modifierKeycode_), 0);

    const KeyCode numLock = XKeysymToKeycode(display_, XK_Num_Lock);
    if (XModifierKeymap* modmap = XGetModifierMapping(display_)) {
        for (int bit = 0; bit < 8; ++bit) {
            for (int k = 0; k < modmap->max_keypermod; ++k) {
                const KeyCode code = modmap->modifiermap[bit * modmap->max_keypermod + k];
                if (code == 0) {
                    continue;
                }
                if (modifierKeycode_[bit] == 0) {
                    modifierKeycode_[bit] = code;
                }
                // Lock keys toggle a state the layout lookup already follows.
                if (bit != LockMapIndex && code != numLock) {
                    heldModifierKeycodes_.push_back(code);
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
        if (groups == 0 || XkbKeyNumSyms(xkb, code) == 0 ||
            boundCodes_.contains(static_cast<std::uint8_t>(code))) {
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
            if (c != 0 && !isControl(c)) {
                strokes_.try_emplace(c, Stroke{static_cast<std::uint8_t>(code), held});
            }
        }
    }
    XkbFreeKeyboard(xkb, 0, True);
    // One keycode without symbols stays out of the bindings for drain(), when that still
    // leaves one to bind.
    silentKeycode_ = 0;
    if (spareKeycodes_.size() >= 2) {
        const auto silent =
            std::ranges::find_if(spareKeycodes_.rbegin(), spareKeycodes_.rend(),
                                 [this](std::uint8_t code) { return !boundCodes_.contains(code); });
        if (silent != spareKeycodes_.rend()) {
            silentKeycode_ = *silent;
            spareKeycodes_.erase(std::next(silent).base());
        }
    }
}

std::optional<X11Keyboard::Stroke> X11Keyboard::strokeFor(char32_t character) const {
    const auto found = strokes_.find(character);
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

void X11Keyboard::findUserKeyboards() {
    userKeyboards_.clear();
    const Atom marker = XInternAtom(display_, "XTEST Device", True);
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        if (devices[i].use == XISlaveKeyboard && devices[i].enabled &&
            !isXTestDevice(display_, devices[i], marker)) {
            userKeyboards_.push_back(devices[i].deviceid);
        }
    }
    if (devices) {
        XIFreeDeviceInfo(devices);
    }
}

bool X11Keyboard::userHoldsModifier() {
    for (const int id : userKeyboards_) {
        XDevice* device = XOpenDevice(display_, static_cast<XID>(id));
        if (!device) {
            continue;
        }
        bool held = false;
        if (XDeviceState* state = XQueryDeviceState(display_, device)) {
            auto* item = state->data;
            for (int i = 0; i < state->num_classes; ++i) {
                if (item->c_class == KeyClass) {
                    const auto* keys = reinterpret_cast<const XKeyState*>(item);
                    for (const std::uint8_t code : heldModifierKeycodes_) {
                        if (code < keys->num_keys && (keys->keys[code / 8] >> (code % 8)) & 1) {
                            held = true;
                        }
                    }
                }
                item = reinterpret_cast<XInputClass*>(reinterpret_cast<char*>(item) + item->length);
            }
            XFreeDeviceState(state);
        }
        XCloseDevice(display_, device);
        if (held) {
            return true;
        }
    }
    return false;
}

bool X11Keyboard::grabWhenModifiersReleased(std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Under the grab no other client's request runs until we let go: nothing another
        // client injects can fall between this check and our keys.
        XGrabServer(display_);
        if (!userHoldsModifier()) {
            return true;
        }
        XUngrabServer(display_);
        XFlush(display_);
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kModifierPoll);
    }
}

std::unique_ptr<X11Keyboard::Session> X11Keyboard::beginTyping() {
    return std::unique_ptr<Session>(new Session(*this));
}

X11Keyboard::Session::Session(X11Keyboard& keyboard) : keyboard_(keyboard), lock_(keyboard.mutex_) {
    keyboard_.refreshLayout();
    keyboard_.findUserKeyboards();
}

X11Keyboard::Session::~Session() {
    keyboard_.lastTyped_ = std::chrono::steady_clock::now();
    keyboard_.typed_.notify_all();
}

bool X11Keyboard::Session::canType(std::u32string_view text) const {
    return std::ranges::none_of(text, [this](char32_t c) {
        return isControl(c) || (!keyboard_.strokeFor(c) && keyboard_.spareKeycodes_.empty());
    });
}

void X11Keyboard::Session::prepare(std::u32string_view text) {
    std::unordered_set<char32_t> missing;
    for (const char32_t c : text) {
        if (!isControl(c) && !keyboard_.strokeFor(c) && !keyboard_.bound_.contains(c)) {
            missing.insert(c);
        }
    }
    std::size_t free = 0;
    for (const std::uint8_t code : keyboard_.spareKeycodes_) {
        free += keyboard_.boundCodes_.contains(code) ? 0 : 1;
    }
    // Only free keycodes: taking back one whose character an earlier text typed would need
    // the settle that binding ahead is meant to spare.
    if (!missing.empty() && missing.size() <= free) {
        std::u32string all(missing.begin(), missing.end());
        keyboard_.bindMissing(all);
    }
}

std::size_t X11Keyboard::bindMissing(std::u32string_view characters) {
    std::vector<std::uint8_t> free;
    for (const std::uint8_t code : spareKeycodes_) {
        if (!boundCodes_.contains(code)) {
            free.push_back(code);
        }
    }
    std::unordered_set<char32_t> used;  // bound characters this part of the burst types
    std::vector<std::pair<std::uint8_t, char32_t>> changes;
    bool reclaimed = false;
    std::size_t count = 0;
    for (; count < characters.size(); ++count) {
        const char32_t c = characters[count];
        if (isControl(c) || strokeFor(c)) {
            continue;
        }
        if (bound_.contains(c)) {
            used.insert(c);
            continue;
        }
        std::optional<std::uint8_t> code;
        if (!free.empty()) {
            code = free.front();
            free.erase(free.begin());
        } else {
            // Take a keycode back from a character this part does not type.
            for (const auto& [boundCode, boundCharacter] : boundCodes_) {
                if (!used.contains(boundCharacter)) {
                    code = boundCode;
                    bound_.erase(boundCharacter);
                    reclaimed = true;
                    break;
                }
            }
        }
        if (!code) {
            break;  // every spare keycode carries a character this part types
        }
        bound_[c] = *code;
        boundCodes_[*code] = c;
        used.insert(c);
        changes.emplace_back(*code, c);
    }
    if (changes.empty()) {
        return count;
    }
    if (reclaimed && typedSinceBinding_) {
        // Keys already typed with the old binding must be decoded before it changes.
        std::this_thread::sleep_for(kRebindSettle);
    }
    std::vector<std::pair<std::uint8_t, unsigned long>> keys;
    for (const auto& [code, c] : changes) {
        keys.emplace_back(code, keysymFor(c));
    }
    // Clients get the mapping change before any key we send after it.
    setKeysyms(keys);
    typedSinceBinding_ = false;
    return count;
}

bool X11Keyboard::Session::typeBurst(std::u32string_view characters,
                                     std::chrono::milliseconds modifierWait) {
    Display* display = keyboard_.display_;
    // Bindings first: a rebinding may wait for clients, which it must not do under a grab.
    std::size_t part = keyboard_.bindMissing(characters);
    if (!keyboard_.grabWhenModifiersReleased(modifierWait)) {
        return false;
    }
    SyntheticInput::markInFlightUntil(std::chrono::steady_clock::now() + kBurstInFlight);
    for (;;) {
        part = std::max<std::size_t>(part, 1);  // no spare keycode at all: skipped below
        for (const char32_t c : characters.substr(0, part)) {
            if (isControl(c)) {
                continue;
            }
            if (c > 0xffff && keysSinceDrain_) {
                drain();
            }
            keysSinceDrain_ = c <= 0xffff;
            if (const auto stroke = keyboard_.strokeFor(c)) {
                keyboard_.holdModifiers(stroke->modifiers, true);
                XTestFakeKeyEvent(display, stroke->keycode, True, CurrentTime);
                XTestFakeKeyEvent(display, stroke->keycode, False, CurrentTime);
                keyboard_.holdModifiers(stroke->modifiers, false);
            } else if (const auto bound = keyboard_.bound_.find(c);
                       bound != keyboard_.bound_.end()) {
                XTestFakeKeyEvent(display, bound->second, True, CurrentTime);
                XTestFakeKeyEvent(display, bound->second, False, CurrentTime);
            }
        }
        keyboard_.typedSinceBinding_ = true;
        XUngrabServer(display);
        characters.remove_prefix(part);
        if (characters.empty()) {
            break;
        }
        // More distinct characters than spare keys: rebind, then go on with the rest.
        XFlush(display);
        part = keyboard_.bindMissing(characters);
        XGrabServer(display);
    }
    // The server has taken the whole burst before the next one starts.
    XSync(display, False);
    SyntheticInput::markInFlightUntil(std::chrono::steady_clock::now() + SyntheticInput::kSettle);
    return true;
}

void X11Keyboard::Session::drain() {
    keysSinceDrain_ = false;
    Display* display = keyboard_.display_;
    if (keyboard_.silentKeycode_ != 0) {
        // Types nothing anywhere, but as a key that is no character it makes a client that
        // buffers characters insert them before it handles what follows.
        XTestFakeKeyEvent(display, keyboard_.silentKeycode_, True, CurrentTime);
        XTestFakeKeyEvent(display, keyboard_.silentKeycode_, False, CurrentTime);
        return;
    }
    XUngrabServer(display);
    XSync(display, False);
    std::this_thread::sleep_for(kDrainPause);
    XGrabServer(display);
}

bool X11Keyboard::tapChord(const std::vector<unsigned long>& modifierKeysyms, unsigned long keysym,
                           std::chrono::milliseconds modifierWait) {
    std::lock_guard lock(mutex_);
    refreshLayout();
    findUserKeyboards();
    const KeyCode key = XKeysymToKeycode(display_, keysym);
    if (key == 0) {
        return false;
    }
    std::vector<KeyCode> modifiers;
    for (const unsigned long sym : modifierKeysyms) {
        const KeyCode code = XKeysymToKeycode(display_, sym);
        if (code == 0) {
            return false;
        }
        modifiers.push_back(code);
    }
    if (!grabWhenModifiersReleased(modifierWait)) {
        return false;
    }
    SyntheticInput::markInFlightUntil(std::chrono::steady_clock::now() + kBurstInFlight);
    for (const KeyCode code : modifiers) {
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
    }
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        XTestFakeKeyEvent(display_, *it, False, CurrentTime);
    }
    XUngrabServer(display_);
    XSync(display_, False);
    SyntheticInput::markInFlightUntil(std::chrono::steady_clock::now() + SyntheticInput::kSettle);
    return true;
}

}  // namespace halvoro
