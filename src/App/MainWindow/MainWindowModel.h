#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "App/MainPane.h"
#include "App/MainWindow/HomeModel.h"
#include "Settings/HistoryModel.h"
#include "Settings/SettingsModel.h"

namespace halvoro {

class UserDefaults;

// The main window's model: the selected pane and the models the panes work on. Main
// thread only.
//
// The history and settings models come from the controller's factories, which give
// nothing until the local store has opened; the first model a factory gives is kept and
// owned here until the store changes hands (resetStoreModels). Until then every read returns a
// fresh model without repositories (it reports that local storage is unavailable), owned here until
// the next read replaces it; only one pane shows at a time, so only the latest one is in use.
class MainWindowModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        MainPane selectedPane READ selectedPane WRITE setSelectedPane NOTIFY selectedPaneChanged)

  public:
    using HistoryModelFactory = std::function<std::unique_ptr<HistoryModel>()>;
    using SettingsModelFactory = std::function<std::unique_ptr<SettingsModel>()>;

    // `fallbackCallbacks` serve the settings model that stands in while the store is closed:
    // the permissions, desktop settings, indicator and relaunch callbacks work without a
    // store; the dictionary and clearing ones are replaced by no-ops here.
    MainWindowModel(HomeModel* homeModel, UserDefaults& defaults,
                    SettingsModel::Callbacks fallbackCallbacks = {}, QObject* parent = nullptr);
    ~MainWindowModel() override;

    MainPane selectedPane() const { return selectedPane_; }
    void setSelectedPane(MainPane pane);

    HomeModel* homeModel() const { return homeModel_; }

    void setMakeHistoryModel(HistoryModelFactory factory);
    void setMakeSettingsModel(SettingsModelFactory factory);

    // Never null.
    HistoryModel* historyModel();
    SettingsModel* settingsModel();

    // The store behind the panes changed: it opened, or its data is no longer to be shown
    // (another account signed in, or it was wiped). Drops the kept history and settings
    // models, so the next read makes them afresh, and tells the view.
    void resetStoreModels();

  signals:
    void selectedPaneChanged();
    // The history and settings models read from now on differ from those handed out.
    void storeModelsReset();

  private:
    MainPane selectedPane_ = MainPane::home;
    QPointer<HomeModel> homeModel_;
    UserDefaults& defaults_;
    SettingsModel::Callbacks fallbackCallbacks_;
    HistoryModelFactory makeHistoryModel_;
    SettingsModelFactory makeSettingsModel_;
    QPointer<HistoryModel> cachedHistoryModel_;
    QPointer<SettingsModel> cachedSettingsModel_;
    QPointer<HistoryModel> fallbackHistoryModel_;
    QPointer<SettingsModel> fallbackSettingsModel_;
};

}  // namespace halvoro
