#include "App/MainWindow/MainWindowModel.h"

#include <QDateTime>
#include <utility>

#include "App/MainWindow/HomeModel.h"
#include "Settings/HistoryModel.h"
#include "Support/Uuid.h"

namespace halvoro {

namespace {

constexpr std::int64_t kHistoryPageLimit = 10000;

std::int64_t secondsNow() {
    return QDateTime::currentSecsSinceEpoch();
}

// Replaces the stand-in of the previous read; its pane is being replaced too.
template <typename Model>
Model* replaceFallback(QPointer<Model>& slot, std::unique_ptr<Model> fresh, QObject* owner) {
    if (slot) {
        // Deleted later rather than now, because the pane built on it may still be on screen
        // during this turn.
        slot->deleteLater();
    }
    fresh->setParent(owner);
    slot = fresh.release();
    return slot;
}

}  // namespace

MainWindowModel::MainWindowModel(HomeModel* homeModel, UserDefaults& defaults,
                                 SettingsModel::Callbacks fallbackCallbacks, QObject* parent)
    : QObject(parent),
      homeModel_(homeModel),
      defaults_(defaults),
      fallbackCallbacks_(std::move(fallbackCallbacks)) {
    // A store-less settings model has no dictionary to change and no captured data to clear, so a
    // clear request reports false to its `done` callback.
    fallbackCallbacks_.onDictionaryChange = [] {};
    fallbackCallbacks_.onClearCapturedData = [](std::function<void(bool)> done) {
        if (done) {
            done(false);
        }
    };
    // Only filled in when the app gave none; a snapshot callback the app supplies is kept.
    if (!fallbackCallbacks_.permissionSnapshot) {
        fallbackCallbacks_.permissionSnapshot = [] { return PermissionState{}; };
    }
}

MainWindowModel::~MainWindowModel() = default;

void MainWindowModel::setSelectedPane(MainPane pane) {
    selectedPane_ = pane;
    // Emitted even when the pane is already selected; listeners do their own comparison.
    emit selectedPaneChanged();
}

void MainWindowModel::setMakeHistoryModel(HistoryModelFactory factory) {
    makeHistoryModel_ = std::move(factory);
}

void MainWindowModel::setMakeSettingsModel(SettingsModelFactory factory) {
    makeSettingsModel_ = std::move(factory);
}

void MainWindowModel::resetStoreModels() {
    for (QObject* model : {static_cast<QObject*>(cachedHistoryModel_.data()),
                           static_cast<QObject*>(cachedSettingsModel_.data())}) {
        if (model) {
            // A pane may still hold it until the view has replaced that pane.
            model->deleteLater();
        }
    }
    // Clearing now makes the next read go to the factory even before the deferred deletes have
    // run.
    cachedHistoryModel_.clear();
    cachedSettingsModel_.clear();
    emit storeModelsReset();
}

HistoryModel* MainWindowModel::historyModel() {
    if (cachedHistoryModel_) {
        return cachedHistoryModel_;
    }
    if (makeHistoryModel_) {
        // A null result means the store is not open. Nothing is cached, so the next read asks the
        // factory again.
        if (std::unique_ptr<HistoryModel> made = makeHistoryModel_()) {
            made->setParent(this);
            cachedHistoryModel_ = made.release();
            return cachedHistoryModel_;
        }
    }
    return replaceFallback(
        fallbackHistoryModel_,
        std::make_unique<HistoryModel>(std::nullopt, defaults_, secondsNow, kHistoryPageLimit),
        this);
}

SettingsModel* MainWindowModel::settingsModel() {
    if (cachedSettingsModel_) {
        return cachedSettingsModel_;
    }
    if (makeSettingsModel_) {
        if (std::unique_ptr<SettingsModel> made = makeSettingsModel_()) {
            made->setParent(this);
            cachedSettingsModel_ = made.release();
            return cachedSettingsModel_;
        }
    }
    return replaceFallback(
        fallbackSettingsModel_,
        std::make_unique<SettingsModel>(std::nullopt, std::nullopt, defaults_, makeUuidString,
                                        secondsNow, fallbackCallbacks_),
        this);
}

}  // namespace halvoro
