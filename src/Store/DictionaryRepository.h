#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Store/DatabaseQueue.h"
#include "Store/DictionaryEntry.h"

namespace halvoro {

// The only reader and writer of `dictionary_entries`. Every operation runs on the store's
// queue and passes the database layer's error on unchanged. Copies share the queue.
class DictionaryRepository {
  public:
    explicit DictionaryRepository(std::shared_ptr<DatabaseQueue> queue);

    // Every entry, by phrase in binary order (upper-case ASCII before lower-case).
    DatabaseCall<std::vector<DictionaryEntry>> all() const;
    // Updates the row with the entry's id, or inserts the entry when there is none; fails,
    // writing nothing, when another entry's phrase equals it under SQLite's lower().
    DatabaseCall<void> save(DictionaryEntry entry) const;
    // True when a row was deleted.
    DatabaseCall<bool> remove(QString id) const;
    DatabaseCall<std::int64_t> count() const;

    DatabaseCall<std::int64_t> deleteAll() const;
    DatabaseCall<std::optional<DictionaryEntry>> entry(QString id) const;
    // Whether another entry's phrase equals `phrase` under full Unicode lowercasing. Every
    // phrase that `save` would refuse as a duplicate is reported present (SQLite's lower()
    // only folds A to Z, so equality under it implies equality under full lowercasing);
    // phrases that differ only in the case of non-ASCII letters are reported present too.
    DatabaseCall<bool> phraseExists(QString phrase, std::optional<QString> excludingID) const;

    const std::shared_ptr<DatabaseQueue>& dbQueue() const { return dbQueue_; }

  private:
    std::shared_ptr<DatabaseQueue> dbQueue_;
};

}  // namespace halvoro
