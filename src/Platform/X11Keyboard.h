#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

struct _XDisplay;

namespace halvoro {

// Synthesizes key presses on the X server through XTest, on a connection of its own.
//
// A character the current layout produces is typed with its keycode and the modifiers of
// its shift level, looked up in the XKB map (rebuilt when the layout, group or locked
// modifiers change). Other characters are bound to keycodes that have no symbols: all of
// a text's at once when they fit, else a burst's worth at a time. Clients decode a key
// with the mapping they fetch when they get to it, so a binding stays until our keys have
// long been decoded: it is cleared a second after the last typing, not when a text ends.
// Control characters are never typed: no Return, Tab or BackSpace key is sent for text.
//
// A character outside the Basic Plane reaches some clients as a committed string, not a
// key: they insert it at once, while characters of the keys before it may still wait in
// a buffer the client fills as long as more keys are queued. Such a character follows a
// key without symbols (one spare keycode is kept unbound for it), which types nothing but
// makes the client insert what it buffered; with a single spare keycode, it follows a
// pause in which the client takes every earlier key.
//
// Modifiers the user holds on a keyboard of their own are never released or pressed by
// us: typing waits until they are let go. Sessions and chords are serialized; any thread.
class X11Keyboard {
  public:
    // None when there is no X display or it lacks XTest or XKB.
    static std::shared_ptr<X11Keyboard> open();
    // One keyboard per process, kept for the life of the process once opened.
    static std::shared_ptr<X11Keyboard> shared();

    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // How long typing waits for a modifier the user holds before it gives up.
    static constexpr auto kModifierWait = std::chrono::seconds(2);

    class Session {
      public:
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;

        // Whether every character can be typed: no control character, and a spare keycode
        // for those the layout lacks.
        bool canType(std::u32string_view text) const;

        // Binds the characters of the whole text that the layout lacks, when they fit on
        // the spare keycodes, so that its bursts need no mapping change.
        void prepare(std::u32string_view text);

        // Types the characters as one burst, sent without pauses and flushed once. Waits
        // first while the user holds a modifier, at most `modifierWait`; false when it is
        // still held then, and nothing of the burst was typed.
        bool typeBurst(std::u32string_view characters, std::chrono::milliseconds modifierWait);

      private:
        friend class X11Keyboard;
        explicit Session(X11Keyboard& keyboard);
        // Makes the target insert the characters of the keys sent so far before the next.
        void drain();
        X11Keyboard& keyboard_;
        std::unique_lock<std::mutex> lock_;
        bool keysSinceDrain_ = false;  // a character key typed since the last drain
    };

    std::unique_ptr<Session> beginTyping();

    // Presses and releases `keysym` with the given modifier keysyms held (e.g. Control_L),
    // after the user has let go of any modifier; false when none was found for a keysym
    // or the user kept a modifier held past `modifierWait`.
    bool tapChord(const std::vector<unsigned long>& modifierKeysyms, unsigned long keysym,
                  std::chrono::milliseconds modifierWait = kModifierWait);

  private:
    struct Stroke {
        std::uint8_t keycode;
        unsigned int modifiers;  // X modifier mask to hold while pressing
    };

    X11Keyboard(_XDisplay* display, int xkbEventBase);
    void refreshLayout();
    void rebuild(unsigned int group, unsigned int lockedModifiers);
    std::optional<Stroke> strokeFor(char32_t character) const;
    void holdModifiers(unsigned int mask, bool down);
    // Keycodes of modifier keys held now on a keyboard other than a synthetic (XTest) one.
    bool userHoldsModifier();
    // Grabs the server once the user holds no modifier, waiting at most `wait`; false
    // (and no grab) when a modifier is still held then.
    bool grabWhenModifiersReleased(std::chrono::milliseconds wait);
    void findUserKeyboards();
    // Binds the characters of `characters` the layout lacks to spare keycodes, as many as
    // fit; returns how many leading characters can be typed with the bindings.
    std::size_t bindMissing(std::u32string_view characters);
    void unbindAll();
    // Gives each keycode its one keysym (NoSymbol: none) in a single mapping change.
    void setKeysyms(const std::vector<std::pair<std::uint8_t, unsigned long>>& keys);
    void restoreWhenQuiet();

    _XDisplay* display_;
    int xkbEventBase_;
    std::mutex mutex_;
    bool mapChanged_ = true;
    unsigned int group_ = ~0U;
    unsigned int locked_ = ~0U;
    std::unordered_map<char32_t, Stroke> strokes_;
    std::vector<std::uint8_t> spareKeycodes_;  // keycodes to bind characters to
    std::uint8_t silentKeycode_ = 0;           // a spare keycode never bound; 0: none
    std::uint8_t modifierKeycode_[8] = {};
    std::vector<std::uint8_t> heldModifierKeycodes_;    // modifier keys that change typed text
    std::vector<int> userKeyboards_;                    // XInput ids of non-XTest keyboards
    std::unordered_map<char32_t, std::uint8_t> bound_;  // character -> spare keycode
    std::unordered_map<std::uint8_t, char32_t> boundCodes_;
    bool typedSinceBinding_ = false;
    std::chrono::steady_clock::time_point lastTyped_;
    bool stopping_ = false;
    std::condition_variable typed_;
    std::thread restorer_;  // last: it uses everything above
};

}  // namespace halvoro
