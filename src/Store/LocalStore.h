#pragma once

#include <QUrl>
#include <cstdint>
#include <memory>

#include "Store/CorrectionRepository.h"
#include "Store/DatabaseQueue.h"
#include "Store/DictationLogRepository.h"
#include "Store/DictionaryRepository.h"
#include "Support/Result.h"

namespace halvoro {

// The app's one SQLite database: finds and opens the file, brings its schema up to date
// and hands out the three repositories, which all share the one serialized queue. The
// whole-store operations are sequences of separate write transactions; other work may run
// between their steps, and a failing step stops the sequence with the earlier steps kept.
class LocalStore {
  public:
    static constexpr std::int64_t maxLogRows = 10'000;

    // ~/.local/share/Halvoro/store.db (the per-user data folder); nothing is created.
    static QUrl defaultURL();

    // Creates the parent folder, opens the file (creating it when missing) and migrates it.
    // Blocks for the duration of the migrations, so call it off the main thread. Every
    // failure becomes `storeUnavailable`.
    static Result<std::shared_ptr<LocalStore>> open(const QUrl& fileURL);
    // A fresh, fully migrated, private in-memory database.
    static Result<std::shared_ptr<LocalStore>> inMemory();

    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    // Deletes every correction, then every dictation; the dictionary stays.
    DatabaseCall<void> clearCapturedData() const;
    // Deletes every correction, then every dictation, then every dictionary entry.
    DatabaseCall<void> wipeAll() const;
    // Deletes corrections and dictations older than `cutoff` (strictly), then caps the log
    // at `maxLogRows`, oldest first; corrections of deleted dictations go with them.
    DatabaseCall<void> applyRetention(std::int64_t cutoff) const;

    const std::shared_ptr<DatabaseQueue> dbQueue;
    const DictionaryRepository dictionary;
    const DictationLogRepository dictationLog;
    const CorrectionRepository corrections;

  private:
    explicit LocalStore(std::shared_ptr<DatabaseQueue> queue);
    static DbResult<std::shared_ptr<DatabaseQueue>> openMigrated(
        DbResult<std::shared_ptr<DatabaseQueue>> opened);
};

}  // namespace halvoro
