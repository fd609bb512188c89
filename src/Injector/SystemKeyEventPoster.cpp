/*
 * Types text and sends the paste shortcut through the shared X11Keyboard. openSource builds an
 * XTestSource that begins a typing session and prepares it with every key-down character of the
 * whole text. Each burst is then checked and typed through that same session. Detecting a terminal
 * from the active window picks Ctrl+Shift+V over Ctrl+V, and refuses the paste for a terminal that
 * has no paste key.
 */
#include "Injector/SystemKeyEventPoster.h"

#include <X11/keysym.h>

#include <string>

#include "Injector/TerminalEmulators.h"
#include "Platform/X11ActiveWindow.h"
#include "Platform/X11Keyboard.h"
#include "Support/Log.h"

namespace halvoro {

namespace {

// Only key-down events contribute, so a press and release pair gives one character. Example: down
// 'a', up 'a', down 'b' gives "ab".
std::u32string charactersOf(std::span<const KeyEvent> events) {
    std::u32string characters;
    for (const KeyEvent& event : events) {
        if (event.keyDown) {
            characters.push_back(event.character);
        }
    }
    return characters;
}

class XTestSource final : public KeyEventPosting::Source {
  public:
    // keyboard_ is declared before session_, so it is initialized first. Because members are
    // destroyed in reverse order, the session is destroyed while the shared keyboard is still
    // held.
    XTestSource(std::shared_ptr<X11Keyboard> keyboard, std::span<const KeyEvent> events)
        : keyboard_(std::move(keyboard)), session_(keyboard_->beginTyping()) {
        session_->prepare(charactersOf(events));
    }

    // Reports untypable when the session cannot type these characters. Otherwise a false from
    // typeBurst, which waits up to kModifierWait, is reported as a held modifier.
    KeyEventPosting::Burst post(std::span<const KeyEvent> burst) override {
        const std::u32string characters = charactersOf(burst);
        if (!session_->canType(characters)) {
            return KeyEventPosting::Burst::untypable;
        }
        return session_->typeBurst(characters, X11Keyboard::kModifierWait)
                   ? KeyEventPosting::Burst::posted
                   : KeyEventPosting::Burst::modifierHeld;
    }

  private:
    std::shared_ptr<X11Keyboard> keyboard_;
    std::unique_ptr<X11Keyboard::Session> session_;
};

// The front window's terminal identity, if it is a terminal emulator.
std::optional<QString> frontTerminal() {
    const auto window = X11ActiveWindow::query();
    if (!window) {
        return std::nullopt;
    }
    // Tries the application ID, then the WM_CLASS name and instance, and returns the first that is
    // a known terminal. Empty candidates are skipped, so a missing ID is never checked.
    const auto id = window->applicationID();
    for (const QString& candidate :
         {id.value_or(QString()), window->wmClassName, window->wmClassInstance}) {
        if (!candidate.isEmpty() && TerminalEmulators::isTerminal(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<KeyEventPosting::Source> SystemKeyEventPoster::openSource(
    std::span<const KeyEvent> events) {
    auto keyboard = X11Keyboard::shared();
    if (!keyboard) {
        return nullptr;
    }
    return std::make_unique<XTestSource>(std::move(keyboard), events);
}

// A non-terminal window, or no active window at all, gives none.
std::optional<QString> pasteShortcutRefusal() {
    const auto terminal = frontTerminal();
    if (terminal && TerminalEmulators::pasteKey(*terminal) == TerminalEmulators::PasteKey::none) {
        return QStringLiteral("%1 has no key that pastes the clipboard").arg(*terminal);
    }
    return std::nullopt;
}

bool postPasteShortcut() {
    const auto keyboard = X11Keyboard::shared();
    if (!keyboard) {
        qCCritical(Log::injector()) << "CGEventSource(.hidSystemState) returned nil for ⌘V";
        return false;
    }
    // Ctrl is always held; Shift is added when the front window is any terminal.
    std::vector<unsigned long> modifiers{XK_Control_L};
    if (frontTerminal()) {
        modifiers.push_back(XK_Shift_L);
    }
    if (!keyboard->tapChord(modifiers, XK_v)) {
        qCCritical(Log::injector()) << "CGEvent(keyboardEventSource:) returned nil for ⌘V";
        return false;
    }
    return true;
}

}  // namespace halvoro
