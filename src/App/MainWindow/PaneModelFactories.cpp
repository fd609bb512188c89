/*
 * Builds the factories that the main window model uses. The history and settings factories ask the
 * store accessor on each call and return nothing while no store is open, which lets the window
 * model fall back to a store-less model. The shortcuts factory builds a model that reports every
 * change through one callback.
 */
#include "App/MainWindow/PaneModelFactories.h"

#include <QDateTime>

#include "Settings/HistoryModel.h"
#include "Store/LocalStore.h"
#include "Support/Uuid.h"

namespace halvoro::PaneModelFactories {

namespace {

std::int64_t currentUnixSeconds() {
    return QDateTime::currentSecsSinceEpoch();
}

}  // namespace

MainWindowModel::HistoryModelFactory history(StoreAccessor store, UserDefaults& defaults) {
    // `defaults` is held by reference, so it must outlive every factory made here.
    return [store = std::move(store), &defaults]() -> std::unique_ptr<HistoryModel> {
        // An empty accessor counts as a closed store.
        const std::shared_ptr<LocalStore> open = store ? store() : nullptr;
        if (!open) {
            return nullptr;
        }
        return std::make_unique<HistoryModel>(open->dictationLog, defaults, currentUnixSeconds,
                                              historyPageLimit);
    };
}

MainWindowModel::SettingsModelFactory settings(StoreAccessor store, UserDefaults& defaults,
                                               SettingsModel::Callbacks callbacks) {
    return [store = std::move(store), &defaults,
            callbacks = std::move(callbacks)]() -> std::unique_ptr<SettingsModel> {
        const std::shared_ptr<LocalStore> open = store ? store() : nullptr;
        if (!open) {
            return nullptr;
        }
        // Each model gets its own copy of the callbacks.
        return std::make_unique<SettingsModel>(open->dictionary, open->corrections, defaults,
                                               makeUuidString, currentUnixSeconds, callbacks);
    };
}

std::function<std::unique_ptr<ShortcutsModel>()> shortcuts(
    UserDefaults& defaults, std::function<void()> onShortcutsChange) {
    return [&defaults, onShortcutsChange = std::move(onShortcutsChange)] {
        // A null onShortcutsChange is tolerated; changes then notify no one.
        auto changed = [onShortcutsChange] {
            if (onShortcutsChange) {
                onShortcutsChange();
            }
        };
        // Binding changes and activation-mode changes both just call `changed`, dropping their
        // arguments.
        return std::make_unique<ShortcutsModel>(
            defaults, [changed](const std::vector<ActionBinding>&) { changed(); },
            [changed](HotkeyActivationMode) { changed(); });
    };
}

}  // namespace halvoro::PaneModelFactories
