/*
 * Opens the store's SQLite file, or an in-memory database, through a DatabaseQueue, migrates it to
 * the registered schema and wraps the queue in a LocalStore whose repositories all use it. Each
 * queue is given a setup that registers the SQL functions and turns on secure_delete. Opening goes
 * folder, then file, then migration; a failure at any stage skips the rest and is reported as
 * storeUnavailable. The bulk deletions hand ordered steps to writeInSteps.
 */
#include "Store/LocalStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "Store/DatabaseMigrator.h"
#include "Store/SqlFunctions.h"
#include "Store/StoreSchema.h"
#include "Store/StoreStatements.h"

namespace halvoro {

namespace {

// The same setup serves both the file store and the in-memory store, so both get the custom
// functions and secure deletion.
DatabaseQueue::Configuration storeConfiguration() {
    return DatabaseQueue::Configuration{[](SQLite::Database& db) {
        SqlFunctions::registerAll(db);
        // Deleted rows are overwritten, so cleared dictations and corrections leave no text
        // behind in the file.
        db.exec("PRAGMA secure_delete = ON");
    }};
}

DbResult<void> createFolder(const QString& folder) {
    // mkpath also succeeds when the folder already exists; the isDir check makes sure the path
    // really is a folder. A failure has kind io, zeroed numeric fields and the folder in its
    // message.
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir()) {
        return {};
    }
    return std::unexpected(DatabaseError{DatabaseError::Kind::io, 0, 0,
                                         QStringLiteral("couldn't create folder %1").arg(folder)});
}

}  // namespace

LocalStore::LocalStore(std::shared_ptr<DatabaseQueue> queue)
    : dbQueue(queue), dictionary(queue), dictationLog(queue), corrections(queue) {}

QUrl LocalStore::defaultURL() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty writable location falls back to ~/.local/share, so the URL always lies under a
    // per-user folder.
    if (base.isEmpty()) {
        base = QDir::homePath() + QStringLiteral("/.local/share");
    }
    return QUrl::fromLocalFile(base + QStringLiteral("/Halvoro/store.db"));
}

DbResult<std::shared_ptr<DatabaseQueue>> LocalStore::openMigrated(
    DbResult<std::shared_ptr<DatabaseQueue>> opened) {
    // A failed open passes straight through without any migration being attempted.
    if (!opened) {
        return opened;
    }
    std::shared_ptr<DatabaseQueue> queue = std::move(*opened);
    DatabaseMigrator migrator;
    StoreSchema::registerMigrations(migrator);
    auto migrated =
        queue->runNow([&migrator](SQLite::Database& db) { return migrator.migrate(db); });
    // runNow wraps the migrator's result in its own. The outer result fails when the queue
    // couldn't run the job, the inner one when a migration failed, and either error is returned.
    if (!migrated) {
        return std::unexpected(migrated.error());
    }
    if (!*migrated) {
        return std::unexpected(migrated->error());
    }
    return queue;
}

Result<std::shared_ptr<LocalStore>> LocalStore::open(const QUrl& fileURL) {
    const QString path = fileURL.toLocalFile();
    // When the folder can't be made, the file is never opened and the folder error reaches the
    // same failure branch.
    DbResult<void> folder = createFolder(QFileInfo(path).absolutePath());
    DbResult<std::shared_ptr<DatabaseQueue>> queue =
        folder ? openMigrated(DatabaseQueue::open(path, storeConfiguration()))
               : std::unexpected(folder.error());
    if (!queue) {
        return failure(ZemError::Code::storeUnavailable,
                       QCoreApplication::translate("LocalStore",
                                                   "Couldn't open local storage. Some history and "
                                                   "dictionary features may be unavailable."),
                       QStringLiteral("LocalStore open/migrate failed at ") + path +
                           QStringLiteral(": ") + queue.error().description());
    }
    // The constructor is private, hence new rather than make_shared.
    return std::shared_ptr<LocalStore>(new LocalStore(std::move(*queue)));
}

Result<std::shared_ptr<LocalStore>> LocalStore::inMemory() {
    auto queue = openMigrated(DatabaseQueue::openInMemory(storeConfiguration()));
    if (!queue) {
        return failure(ZemError::Code::storeUnavailable,
                       QCoreApplication::translate("LocalStore", "Couldn't open local storage."),
                       QStringLiteral("LocalStore in-memory open/migrate failed: ") +
                           queue.error().description());
    }
    return std::shared_ptr<LocalStore>(new LocalStore(std::move(*queue)));
}

DatabaseCall<void> LocalStore::clearCapturedData() const {
    return dbQueue->writeInSteps({
        [](SQLite::Database& db) { StoreStatements::deleteAllCorrections(db); },
        [](SQLite::Database& db) { StoreStatements::deleteAllDictations(db); },
    });
}

DatabaseCall<void> LocalStore::wipeAll() const {
    return dbQueue->writeInSteps({
        [](SQLite::Database& db) { StoreStatements::deleteAllCorrections(db); },
        [](SQLite::Database& db) { StoreStatements::deleteAllDictations(db); },
        [](SQLite::Database& db) { StoreStatements::deleteAllDictionaryEntries(db); },
    });
}

DatabaseCall<void> LocalStore::applyRetention(std::int64_t cutoff) const {
    // The age deletions run before the trim, so the row cap counts only dictations that survived
    // the cutoff.
    return dbQueue->writeInSteps({
        [cutoff](SQLite::Database& db) { StoreStatements::deleteCorrectionsOlderThan(db, cutoff); },
        [cutoff](SQLite::Database& db) { StoreStatements::deleteDictationsOlderThan(db, cutoff); },
        [](SQLite::Database& db) { StoreStatements::trimDictations(db, maxLogRows); },
    });
}

}  // namespace halvoro
