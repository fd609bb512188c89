#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <vector>

#include "App/MainWindow/HomeStats.h"
#include "App/MainWindow/StoreAccessor.h"
#include "Support/ActionBinding.h"

namespace halvoro {

class UserDefaults;

// The home dashboard's model. Main thread only.
//
// Each load asks the store that is open at that moment (through the accessor, so a store
// that opens after the window still counts) nine questions at once and publishes `stats`
// and then `state`. A load that fails keeps the previous `stats`. Loads are not serialised:
// each publishes when it ends, unless reset() came in between. A model destroyed mid-load
// publishes nothing more.
class HomeModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(LoadState state READ state NOTIFY stateChanged)
    Q_PROPERTY(HomeStats stats READ stats NOTIFY statsChanged)
    Q_PROPERTY(std::vector<ActionBinding> shortcutBindings READ shortcutBindings NOTIFY
                   shortcutBindingsChanged)

  public:
    enum class LoadState { loading, ready, unavailable };
    Q_ENUM(LoadState)

    // The typing speed the time saved is measured against, in words per minute.
    static constexpr std::int64_t typingSpeed = 40;

    // `now` gives whole seconds since the Unix epoch.
    HomeModel(StoreAccessor store, UserDefaults& defaults,
              std::function<std::int64_t()> now = nullptr, QObject* parent = nullptr);

    LoadState state() const { return state_; }
    const HomeStats& stats() const { return stats_; }
    // The enabled bindings marked for the home pane, in stored order; re-read at each load
    // so an edit in the Shortcuts pane shows on the next visit.
    const std::vector<ActionBinding>& shortcutBindings() const { return shortcutBindings_; }

    // `done` runs on the main thread once this load has published its outcome.
    void load(std::function<void()> done = {});
    // The store's data is no longer to be shown (another account signed in, or it was
    // wiped): forgets the statistics and says unavailable until the next load; a load
    // under way publishes nothing.
    void reset();

  signals:
    void stateChanged();
    void statsChanged();
    void shortcutBindingsChanged();

  private:
    struct Load;

    void setState(LoadState state);
    void setStats(HomeStats stats);
    void readShortcutBindings();
    void finish(Load& load);

    LoadState state_ = LoadState::loading;
    HomeStats stats_;
    std::vector<ActionBinding> shortcutBindings_;

    StoreAccessor store_;
    UserDefaults& defaults_;
    std::uint64_t epoch_ = 0;  // counts resets; a load of an older one is dropped
    std::function<std::int64_t()> now_;
};

}  // namespace halvoro
