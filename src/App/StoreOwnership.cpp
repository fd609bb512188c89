/*
 * Derives an owner key from an e-mail address and claims the store for it in one queued write. The
 * claim reads the single owner row, wipes the three tables when another key is recorded, and then
 * writes the new key.
 */
#include "App/StoreOwnership.h"

#include <SQLiteCpp/Statement.h>

#include <QCryptographicHash>

#include "Store/LocalStore.h"
#include "Support/Text.h"

namespace halvoro::StoreOwnership {

QString ownerKey(const QString& email) {
    const QByteArray folded = Text::trim(email).toCaseFolded().toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(folded, QCryptographicHash::Sha256).toHex());
}

DatabaseCall<Claim> claim(const LocalStore& store, const QString& ownerKey) {
    return store.dbQueue->write([key = ownerKey.toStdString()](SQLite::Database& db) {
        // Created on demand; CHECK id = 1 allows at most one owner row.
        db.exec(
            "CREATE TABLE IF NOT EXISTS \"store_owner\" ("
            "\"id\" INTEGER PRIMARY KEY CHECK (\"id\" = 1), "
            "\"account_key\" TEXT NOT NULL)");
        SQLite::Statement select(db,
                                 "SELECT \"account_key\" FROM \"store_owner\" WHERE \"id\" = 1");
        Claim result = Claim::adopted;
        if (select.executeStep()) {
            if (select.getColumn(0).getString() == key) {
                // Same owner: returns before any write, so owned data is never touched.
                return Claim::owned;
            }
            // All three tables are emptied inside the same write that records the new owner.
            db.exec("DELETE FROM \"corrections\"");
            db.exec("DELETE FROM \"dictation_log\"");
            db.exec("DELETE FROM \"dictionary_entries\"");
            result = Claim::wiped;
        }
        // One upsert covers both the first claim (no row) and a replaced owner (row present).
        SQLite::Statement upsert(
            db,
            "INSERT INTO \"store_owner\" (\"id\", \"account_key\") VALUES (1, ?) "
            "ON CONFLICT(\"id\") DO UPDATE SET \"account_key\" = excluded.\"account_key\"");
        upsert.bind(1, key);
        upsert.exec();
        return result;
    });
}

}  // namespace halvoro::StoreOwnership
