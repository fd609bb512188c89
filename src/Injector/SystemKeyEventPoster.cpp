#include "Injector/SystemKeyEventPoster.h"

#include <X11/keysym.h>

#include "Injector/TerminalEmulators.h"
#include "Platform/X11ActiveWindow.h"
#include "Platform/X11Keyboard.h"
#include "Support/Log.h"

namespace halvoro {

namespace {

class XTestSource final : public KeyEventPosting::Source {
  public:
    XTestSource(std::shared_ptr<X11Keyboard> keyboard)
        : keyboard_(std::move(keyboard)), session_(keyboard_->beginTyping()) {}

    void post(const KeyEvent& event) override {
        const bool ok =
            event.keyDown ? session_->press(event.character) : session_->release(event.character);
        if (!ok && event.keyDown) {
            qCWarning(Log::injector()).noquote()
                << QStringLiteral("no key for U+%1")
                       .arg(static_cast<uint>(event.character), 4, 16, QLatin1Char('0'));
        }
    }

  private:
    std::shared_ptr<X11Keyboard> keyboard_;
    std::unique_ptr<X11Keyboard::Session> session_;
};

bool frontIsTerminal() {
    const auto window = X11ActiveWindow::query();
    if (!window) {
        return false;
    }
    const auto id = window->applicationID();
    return (id && TerminalEmulators::isTerminal(*id)) ||
           TerminalEmulators::isTerminal(window->wmClassName) ||
           TerminalEmulators::isTerminal(window->wmClassInstance);
}

}  // namespace

std::unique_ptr<KeyEventPosting::Source> SystemKeyEventPoster::openSource() {
    auto keyboard = X11Keyboard::shared();
    if (!keyboard) {
        return nullptr;
    }
    return std::make_unique<XTestSource>(std::move(keyboard));
}

void postPasteShortcut() {
    const auto keyboard = X11Keyboard::shared();
    if (!keyboard) {
        qCCritical(Log::injector()) << "CGEventSource(.hidSystemState) returned nil for ⌘V";
        return;
    }
    std::vector<unsigned long> modifiers{XK_Control_L};
    if (frontIsTerminal()) {
        modifiers.push_back(XK_Shift_L);
    }
    if (!keyboard->tapChord(modifiers, XK_v)) {
        qCCritical(Log::injector()) << "CGEvent(keyboardEventSource:) returned nil for ⌘V";
    }
}

}  // namespace halvoro
