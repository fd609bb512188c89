#pragma once

#include <SQLiteCpp/Database.h>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "Store/DatabaseError.h"

namespace halvoro {

// Brings a database file's schema up to date by running, in registration order, every
// registered migration whose identifier the file has not recorded yet.
//
// Each migration runs with foreign-key enforcement off, inside its own transaction that
// also records its identifier and ends with a foreign-key check; a failure rolls back the
// whole migration (statements and record) and stops the run. Migrations committed before
// it stay applied.
class DatabaseMigrator {
  public:
    // Receives the open connection inside the migration's transaction; throws
    // SQLite::Exception on failure.
    using Migration = std::function<void(SQLite::Database&)>;

    // The bookkeeping table: one row per applied migration.
    static constexpr const char* kTableName = "schema_migrations";

    void registerMigration(QString identifier, Migration migration);

    // Call on the connection's own thread.
    DbResult<void> migrate(SQLite::Database& db) const;

    // The identifiers recorded in `db`, in the order they were applied.
    static DbResult<QStringList> appliedIdentifiers(SQLite::Database& db);

  private:
    struct Registered {
        QString identifier;
        Migration migration;
    };
    std::vector<Registered> migrations_;
};

}  // namespace halvoro
