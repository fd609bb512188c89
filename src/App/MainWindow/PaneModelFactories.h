#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "App/MainWindow/MainWindowModel.h"
#include "App/MainWindow/StoreAccessor.h"
#include "Settings/SettingsModel.h"
#include "Settings/ShortcutsModel.h"
#include "Support/ActionBinding.h"
#include "Support/HotkeyActivationMode.h"

namespace halvoro {

class UserDefaults;

// The factories the app hands the main window's controller. The history and settings
// factories give nothing while the store accessor gives no store; each model they make
// reads the current time in whole seconds. `defaults` must outlive the factories.
namespace PaneModelFactories {

inline constexpr std::int64_t historyPageLimit = 10000;

MainWindowModel::HistoryModelFactory history(StoreAccessor store, UserDefaults& defaults);
MainWindowModel::SettingsModelFactory settings(StoreAccessor store, UserDefaults& defaults,
                                               SettingsModel::Callbacks callbacks);
// `onShortcutsChange` runs after a binding or activation-mode change was saved (the app
// stops a running capture and rebinds its hotkeys from the stored preferences).
std::function<std::unique_ptr<ShortcutsModel>()> shortcuts(UserDefaults& defaults,
                                                           std::function<void()> onShortcutsChange);

}  // namespace PaneModelFactories

}  // namespace halvoro
