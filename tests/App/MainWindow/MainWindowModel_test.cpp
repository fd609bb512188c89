/*
 * Tests how MainWindowModel hands out its history and settings models through the factories that
 * SetUp installs. Each factory counts its calls and returns null while the fixture's store pointer
 * is empty. A test therefore switches the model between "no storage" and "storage open" just by
 * assigning or resetting store. The call counts show when the model caches a result and when it
 * asks again. QPointer checks, made after deferred deletes are flushed, show which models it has
 * released. The last test covers the selected-pane property and its change notifications.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <memory>

#include "App/MainWindow/HomeModel.h"
#include "App/MainWindow/MainWindowModel.h"
#include "Platform/UserDefaults.h"
#include "Settings/HistoryModel.h"
#include "Settings/SettingsModel.h"
#include "Store/LocalStore.h"
#include "support/PropertyLog.h"
#include "support/TestUtil.h"

using namespace halvoro;

namespace {

class MainWindowModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs each time the model asks for a history model. The counter lets tests prove that a
        // cached model is not rebuilt. Returning null while store is empty leaves the model to
        // produce one of its own.
        model.setMakeHistoryModel([this]() -> std::unique_ptr<HistoryModel> {
            ++historyCalls;
            if (!store) {
                return nullptr;
            }
            return std::make_unique<HistoryModel>(
                store->dictationLog, defaults, [] { return QDateTime::currentSecsSinceEpoch(); },
                10000);
        });
        // Same pattern for the settings model, with its own counter and the same null return while
        // store is empty.
        model.setMakeSettingsModel([this]() -> std::unique_ptr<SettingsModel> {
            ++settingsCalls;
            if (!store) {
                return nullptr;
            }
            return std::make_unique<SettingsModel>(
                store->dictionary, store->corrections, defaults, makeUuidString,
                [] { return QDateTime::currentSecsSinceEpoch(); }, SettingsModel::Callbacks{});
        });
    }

    UserDefaults defaults;
    std::shared_ptr<LocalStore> store;
    // Declared after defaults, so the model is built only once the UserDefaults it takes already
    // exists.
    MainWindowModel model{nullptr, defaults};
    int historyCalls = 0;
    int settingsCalls = 0;
};

TEST_F(MainWindowModelTest, StandInModelsUntilTheStoreOpensThenOneModelForGood) {
    // With no store, each read still yields a non-null model, and a different one each time.
    // Nothing is cached until a factory succeeds.
    HistoryModel* first = model.historyModel();
    HistoryModel* second = model.historyModel();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    SettingsModel* standIn = model.settingsModel();
    EXPECT_NE(standIn, model.settingsModel());

    // Once the store is open, the next factory call succeeds and from then on the same pointer
    // comes back.
    store = *LocalStore::inMemory();
    HistoryModel* real = model.historyModel();
    EXPECT_EQ(model.historyModel(), real);
    EXPECT_NE(real, second);
    SettingsModel* settings = model.settingsModel();
    EXPECT_EQ(model.settingsModel(), settings);
    // Three calls each: two reads before the store opened and one after. The repeated read after
    // opening hits the cache.
    EXPECT_EQ(historyCalls, 3);
    EXPECT_EQ(settingsCalls, 3);

    store.reset();
    // Dropping the fixture's pointer does not make the model ask its factory again.
    EXPECT_EQ(model.historyModel(), real) << "a cached model is never dropped";
}

// The store changed hands: the kept models go and the next reads make new ones.
TEST_F(MainWindowModelTest, AResetDropsTheKeptModelsAndTellsTheView) {
    store = *LocalStore::inMemory();
    QPointer<HistoryModel> history = model.historyModel();
    QPointer<SettingsModel> settings = model.settingsModel();
    int resets = 0;
    QObject::connect(&model, &MainWindowModel::storeModelsReset, [&] { ++resets; });
    // One emission of storeModelsReset per reset, counted by the lambda connected above.
    model.resetStoreModels();
    EXPECT_EQ(resets, 1);
    // The dropped models are only destroyed once DeferredDelete events are delivered, so the
    // QPointers turn null only after this flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(history.isNull());
    EXPECT_TRUE(settings.isNull());
    EXPECT_NE(model.historyModel(), nullptr);
    EXPECT_NE(model.settingsModel(), nullptr);
    // One call each before the reset and one after it, for the reads that follow the reset.
    EXPECT_EQ(historyCalls, 2);
    EXPECT_EQ(settingsCalls, 2);
}

TEST_F(MainWindowModelTest, AStandInReportsThatLocalStorageIsUnavailable) {
    HistoryModel* standIn = model.historyModel();
    bool done = false;
    // reload reports completion through its callback, which may run later, so the test waits
    // before reading the status.
    standIn->reload([&] { done = true; });
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    EXPECT_EQ(standIn->statusMessage(), QString("Local storage is unavailable."));
}

TEST_F(MainWindowModelTest, AReplacedStandInIsReleased) {
    QPointer<HistoryModel> first = model.historyModel();
    QPointer<HistoryModel> second = model.historyModel();
    // The second read replaced the first model made without a store. Only the replaced one is
    // deleted; the one now held survives the flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(second.isNull());
}

TEST_F(MainWindowModelTest, TheStandInSettingsModelClearsNothing) {
    bool permissionsAsked = false;
    // This model gets no settings factory, so settingsModel falls back to its own model. That
    // model still receives the constructor's callbacks: the permission snapshot is taken as soon
    // as it is made.
    MainWindowModel withCallbacks(nullptr, defaults,
                                  SettingsModel::Callbacks{
                                      .permissionSnapshot =
                                          [&] {
                                              permissionsAsked = true;
                                              return PermissionState{true, false, true};
                                          },
                                  });
    SettingsModel* settings = withCallbacks.settingsModel();
    EXPECT_TRUE(permissionsAsked);
    EXPECT_EQ(settings->permissions(), (PermissionState{true, false, true}));
}

TEST_F(MainWindowModelTest, SelectedPaneStartsAtHomeAndPublishesEachWrite) {
    EXPECT_EQ(model.selectedPane(), MainPane::home);
    test::PropertyLog changes(model);
    model.setSelectedPane(MainPane::dictionary);
    // Writing the same pane twice notifies twice, so the setter does not skip an unchanged value.
    model.setSelectedPane(MainPane::dictionary);
    EXPECT_EQ(changes.names(), (QStringList{"selectedPane", "selectedPane"}));
    EXPECT_EQ(model.selectedPane(), MainPane::dictionary);
}

}  // namespace
