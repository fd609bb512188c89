#pragma once

#include <memory>
#include <optional>

#include "App/MainPane.h"

namespace halvoro {

class MainWindowController;

// Shows a controller's window as every request of the app does. A first opening takes a
// few turns, none of them long: the window is built hidden in the request's turn and shown
// in a later one, once what its first frame holds is ready. Later requests show it at once.
// Main thread.
class MainWindowPresenter {
  public:
    explicit MainWindowPresenter(MainWindowController& controller);
    ~MainWindowPresenter();
    MainWindowPresenter(const MainWindowPresenter&) = delete;
    MainWindowPresenter& operator=(const MainWindowPresenter&) = delete;

    // Shows the window, straight onto `pane` when one is given. A request while the first
    // opening is under way only changes the pane.
    void open(std::optional<MainPane> pane);
    // The first opening was asked for and the window is not shown yet.
    bool isOpening() const { return opening_ != nullptr; }

  private:
    class FirstOpening;

    // One step of the first opening; each one that has to wait for the display, a font or
    // the store ends by asking for the next.
    void showWhenReady();
    void stepLater();

    MainWindowController& controller_;
    // The first opening's state, and the context of its timers and connections: they end
    // with it. Null once the window is shown.
    std::unique_ptr<FirstOpening> opening_;
};

}  // namespace halvoro
