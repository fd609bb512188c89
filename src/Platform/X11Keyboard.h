#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

struct _XDisplay;

namespace halvoro {

// Synthesizes key presses on the X server through XTest, on a connection of its own.
//
// A character the current layout produces is typed with its keycode and the modifiers of
// its shift level, looked up in the XKB map (rebuilt when the layout, group or locked
// modifiers change). Any other character is bound for the duration of a typing session
// to a keycode that has no symbols, and that keycode is cleared again when the session
// ends. Sessions are serialized; any thread may open one.
class X11Keyboard {
  public:
    // None when there is no X display or it lacks XTest or XKB.
    static std::shared_ptr<X11Keyboard> open();
    // One keyboard per process, kept while somebody holds it.
    static std::shared_ptr<X11Keyboard> shared();

    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    class Session {
      public:
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;

        // Presses or releases the key for `character`; false when none could be found.
        bool press(char32_t character);
        bool release(char32_t character);

      private:
        friend class X11Keyboard;
        explicit Session(X11Keyboard& keyboard);
        X11Keyboard& keyboard_;
        std::unique_lock<std::mutex> lock_;
        std::unordered_map<char32_t, std::uint8_t> remapped_;  // character -> spare keycode
        std::size_t nextSpare_ = 0;
    };

    // Releases the modifiers the user still holds, so they do not combine with what this
    // session types, and brings the layout lookup up to date.
    std::unique_ptr<Session> beginTyping();

    // Presses and releases `keysym` with the given modifier keysyms held (e.g. Control_L).
    bool tapChord(const std::vector<unsigned long>& modifierKeysyms, unsigned long keysym);

  private:
    struct Stroke {
        std::uint8_t keycode;
        unsigned int modifiers;  // X modifier mask to hold while pressing
    };

    X11Keyboard(_XDisplay* display, int xkbEventBase);
    void releaseHeldModifiers();
    void refreshLayout();
    void rebuild(unsigned int group, unsigned int lockedModifiers);
    std::optional<Stroke> strokeFor(char32_t character) const;
    void holdModifiers(unsigned int mask, bool down);
    void flush();

    _XDisplay* display_;
    int xkbEventBase_;
    std::mutex mutex_;
    bool mapChanged_ = true;
    unsigned int group_ = ~0U;
    unsigned int locked_ = ~0U;
    std::unordered_map<char32_t, Stroke> strokes_;
    std::vector<std::uint8_t> spareKeycodes_;
    std::uint8_t modifierKeycode_[8] = {};
};

}  // namespace halvoro
