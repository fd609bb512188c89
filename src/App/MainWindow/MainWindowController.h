#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "App/MainWindow/MainWindowModel.h"

class QWidget;

#include "Settings/ShortcutsModel.h"

namespace halvoro {

class AuthCoordinator;
class HomeModel;
class RootWindowView;
class UserDefaults;

// Owns the main window: builds it, its model and its shortcuts model on the first show()
// and only brings it forward afterwards. Closing the window hides it; it lives as long as
// the controller. Main thread only.
class MainWindowController : public QObject {
    Q_OBJECT

  public:
    // What the app gives the controller.
    struct Dependencies {
        // The sign-in gate follows it; without one the window opens straight into the panes.
        AuthCoordinator* coordinator = nullptr;
        // Called by the account pane's "Sign Out" (the app confirms first).
        std::function<void()> onSignOut;
        std::function<std::unique_ptr<ShortcutsModel>()> makeShortcutsModel;
        HomeModel* homeModel = nullptr;  // not owned
        // Give nothing while the local store is not open.
        MainWindowModel::HistoryModelFactory makeHistoryModel;
        MainWindowModel::SettingsModelFactory makeSettingsModel;
        // The store-independent callbacks of the settings model that stands in meanwhile.
        SettingsModel::Callbacks fallbackSettingsCallbacks;
        UserDefaults* defaults = nullptr;  // the standard user defaults when null
    };

    static constexpr int contentWidth = 1080;
    static constexpr int contentHeight = 750;
    static constexpr int minimumWidth = 960;
    static constexpr int minimumHeight = 660;

    explicit MainWindowController(Dependencies dependencies, QObject* parent = nullptr);
    ~MainWindowController() override;

    // Shows the window, built on the first call; a first showing opens on `pane` (the last
    // one chosen otherwise), so no other pane is built on the way.
    void show(std::optional<MainPane> pane = std::nullopt);
    // Builds the window as the first show() would, without showing it, so that a first
    // opening can show it a turn later; nothing once it is built.
    void build(std::optional<MainPane> pane = std::nullopt);

    // Null until the first show().
    QWidget* window() const { return window_.get(); }
    MainWindowModel* model() const { return model_; }
    ShortcutsModel* shortcutsModel() const { return shortcutsModel_; }
    RootWindowView* rootView() const { return root_; }

  signals:
    // The window was closed (hidden); it stays built for the next show().
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Dependencies dependencies_;
    std::unique_ptr<QWidget> window_;
    QPointer<MainWindowModel> model_;
    QPointer<ShortcutsModel> shortcutsModel_;
    RootWindowView* root_ = nullptr;
};

}  // namespace halvoro
