#pragma once

#include <memory>
#include <optional>

#include "App/MainWindow/HomeModel.h"
#include "App/MainWindow/MainWindowController.h"
#include "App/MainWindowPresenter.h"
#include "App/WindowOpening.h"

namespace halvoro {

class AppDelegate;

// The app's main window: the controller and the home model, built with the app's
// callbacks on the first request and kept for the life of the process. The models read
// the store the app holds at the moment they are made or loaded, so a store that opens
// after the window still reaches every pane. Main thread.
class MainWindowOpener final : public MainWindowOpening {
  public:
    explicit MainWindowOpener(AppDelegate& app);
    ~MainWindowOpener() override;

    void show() override;
    void selectPane(MainPane pane) override;
    bool isVisible() const override;
    void setOnClosed(std::function<void()> closed) override;

    MainWindowController& controller() { return *controller_; }

  private:
    std::unique_ptr<HomeModel> homeModel_;
    std::unique_ptr<MainWindowController> controller_;
    std::unique_ptr<MainWindowPresenter> presenter_;
};

}  // namespace halvoro
