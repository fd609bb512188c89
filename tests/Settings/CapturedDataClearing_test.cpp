#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "SettingsTestSupport.h"
#include "Store/LocalStore.h"
#include "Store/StoreTestSupport.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Logs dictations with corrections and one dictionary term into a file-backed store, clears
// the captured data through the settings model, closes the store and returns every byte of
// its folder. With `secureDelete` false the connection's secure delete is switched off
// first, to show what the scan finds without it.
QByteArray bytesAfterClearing(bool secureDelete) {
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    const QString path = folder.filePath("Halvoro/store.db");
    std::weak_ptr<DatabaseQueue> queue;
    {
        auto opened = LocalStore::open(QUrl::fromLocalFile(path));
        EXPECT_TRUE(opened.has_value());
        if (!opened) {
            return {};
        }
        std::shared_ptr<LocalStore> store = *opened;
        queue = store->dbQueue;
        if (!secureDelete) {
            (void)store->dbQueue->runNow(
                [](SQLite::Database& db) { db.exec("PRAGMA secure_delete = OFF"); });
        }
        for (int i = 0; i < 40; ++i) {
            DictationLogEntry entry;
            entry.id = QString("dictation-%1").arg(i);
            entry.createdAt = 1000 + i;
            entry.rawAsr = QString("spoken secret %1 Zyxwvut").arg(i);
            entry.cleanedText = QString("written secret %1 Zyxwvut").arg(i);
            test::value(store->dictationLog.insert(entry, true));
            test::value(store->corrections.insert(
                CorrectionEntry{QString("correction-%1").arg(i), entry.id, "Qponmlk original",
                                "Qponmlk corrected", "{}", 1000 + i}));
        }
        DictionaryEntry term;
        term.id = "term";
        term.phrase = "Kjihgfe phrase";
        term.canonical = "Kjihgfe";
        test::value(store->dictionary.save(term));
        EXPECT_TRUE(fileBytes(path).contains("Zyxwvut"));

        UserDefaults defaults;
        test::FakeCoordinator coordinator;
        SettingsModel::Callbacks callbacks = coordinator.callbacks();
        QObject context;
        callbacks.onClearCapturedData = [&](std::function<void(bool)> done) {
            store->clearCapturedData().then(
                &context, [done](DbResult<void> result) { done(result.has_value()); });
        };
        SettingsModel model(
            store->dictionary, store->corrections, defaults, makeUuidString,
            [] { return std::int64_t{0}; }, callbacks);
        bool cleared = false;
        model.clearCapturedData([&] { cleared = true; });
        EXPECT_TRUE(test::waitUntil([&] { return cleared; }));
        EXPECT_EQ(model.privacyStatusMessage(),
                  "Cleared on-device dictation history and corrections.");
    }
    EXPECT_TRUE(test::waitUntil([&] { return queue.expired(); }, 10s));

    QByteArray bytes;
    for (const QFileInfo& file : QDir(folder.filePath("Halvoro")).entryInfoList(QDir::Files)) {
        bytes += fileBytes(file.filePath());
    }
    return bytes;
}

}  // namespace

// "Removes the local dictation log and captured corrections now": once cleared, no byte of
// their text is left in the store's files, while the dictionary stays.
TEST(CapturedDataClearingTest, ClearedTextIsGoneFromTheFile) {
    const QByteArray bytes = bytesAfterClearing(true);
    EXPECT_FALSE(bytes.contains("Zyxwvut"));
    EXPECT_FALSE(bytes.contains("Qponmlk"));
    EXPECT_TRUE(bytes.contains("Kjihgfe phrase"));
}

TEST(CapturedDataClearingTest, WithoutSecureDeleteTheTextWouldStay) {
    const QByteArray bytes = bytesAfterClearing(false);
    EXPECT_TRUE(bytes.contains("Zyxwvut"));
}
