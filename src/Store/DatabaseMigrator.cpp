/*
 * Applies registered schema migrations to a SQLite connection and records each applied identifier
 * in a bookkeeping table. migrate reads the recorded identifiers once. For each registered
 * migration not yet recorded, it turns foreign-key enforcement off and runs applyOne. applyOne
 * uses one immediate transaction to create the table, run the migration, record it and check
 * foreign keys. migrate then turns enforcement back on, whatever happened. Exceptions thrown on
 * the way become DatabaseError values through databaseErrorFrom.
 */
#include "Store/DatabaseMigrator.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include "Store/DatabaseQueue.h"

namespace halvoro {

namespace {

void createBookkeepingTable(SQLite::Database& db) {
    db.exec(std::string("CREATE TABLE IF NOT EXISTS ") + DatabaseMigrator::kTableName +
            " (identifier TEXT NOT NULL PRIMARY KEY)");
}

// Looks the table up in sqlite_master so that reading identifiers never creates it; a new or
// unrelated file yields an empty list.
bool hasBookkeepingTable(SQLite::Database& db) {
    SQLite::Statement query(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind(1, DatabaseMigrator::kTableName);
    return query.executeStep();
}

QStringList readIdentifiers(SQLite::Database& db) {
    QStringList identifiers;
    if (!hasBookkeepingTable(db)) {
        return identifiers;
    }
    SQLite::Statement query(db, std::string("SELECT identifier FROM ") +
                                    DatabaseMigrator::kTableName + " ORDER BY rowid");
    while (query.executeStep()) {
        identifiers.append(QString::fromStdString(query.getColumn(0).getString()));
    }
    return identifiers;
}

// Fails the migration when PRAGMA foreign_key_check reports any violation.
void checkForeignKeys(SQLite::Database& db, const QString& identifier) {
    SQLite::Statement check(db, "PRAGMA foreign_key_check");
    // Only the first reported violation is used; its first column names the table. Throwing before
    // commit lets the Transaction destructor roll back the migration together with its record.
    if (check.executeStep()) {
        const std::string table = check.getColumn(0).getString();
        const std::string message = "FOREIGN KEY constraint failed in table " + table +
                                    " after migration " + identifier.toStdString();
        throw SQLite::Exception(message, SQLITE_CONSTRAINT);
    }
}

void applyOne(SQLite::Database& db, const QString& identifier,
              const DatabaseMigrator::Migration& migration) {
    SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
    // Created with the migration it records, so a file whose first migration fails (one
    // that is not ours) is left exactly as it was.
    createBookkeepingTable(db);
    migration(db);
    SQLite::Statement record(db, std::string("INSERT INTO ") + DatabaseMigrator::kTableName +
                                     " (identifier) VALUES (?)");
    record.bind(1, identifier.toStdString());
    record.exec();
    checkForeignKeys(db, identifier);
    transaction.commit();
}

}  // namespace

void DatabaseMigrator::registerMigration(QString identifier, Migration migration) {
    migrations_.push_back({std::move(identifier), std::move(migration)});
}

DbResult<QStringList> DatabaseMigrator::appliedIdentifiers(SQLite::Database& db) {
    try {
        return readIdentifiers(db);
    } catch (const std::exception& error) {
        return std::unexpected(databaseErrorFrom(error));
    }
}

DbResult<void> DatabaseMigrator::migrate(SQLite::Database& db) const {
    QStringList applied;
    try {
        applied = readIdentifiers(db);
    } catch (const std::exception& error) {
        return std::unexpected(databaseErrorFrom(error));
    }
    for (const Registered& registered : migrations_) {
        // Recorded identifiers are skipped, so calling migrate again applies nothing twice and
        // runs only newly registered migrations.
        if (applied.contains(registered.identifier)) {
            continue;
        }
        // Starts as success and becomes an error only when something below throws.
        DbResult<void> outcome;
        try {
            db.exec("PRAGMA foreign_keys = OFF");
            applyOne(db, registered.identifier, registered.migration);
        } catch (const std::exception& error) {
            outcome = std::unexpected(databaseErrorFrom(error));
        }
        // Enforcement is restored even after a failed migration; an error here replaces the
        // outcome only when the migration itself succeeded, so the first error is the one
        // returned.
        try {
            db.exec("PRAGMA foreign_keys = ON");
        } catch (const std::exception& error) {
            if (outcome) {
                outcome = std::unexpected(databaseErrorFrom(error));
            }
        }
        if (!outcome) {
            return outcome;
        }
    }
    return {};
}

}  // namespace halvoro
