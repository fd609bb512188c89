#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Store/CorrectionEntry.h"
#include "Store/DatabaseQueue.h"
#include "Store/SuggestionCandidate.h"

namespace halvoro {

// The only reader and writer of `corrections`. Every operation runs on the store's queue
// and passes the database layer's error on unchanged. Copies share the queue.
class CorrectionRepository {
  public:
    explicit CorrectionRepository(std::shared_ptr<DatabaseQueue> queue);

    // Fails with SQLite's foreign-key error when `dictationID` names no logged dictation.
    DatabaseCall<void> insert(CorrectionEntry entry) const;
    DatabaseCall<std::int64_t> count() const;
    // (original, corrected) pairs recorded at least `minCount` times, most frequent first,
    // ties by corrected text in binary order.
    DatabaseCall<std::vector<SuggestionCandidate>> suggestionCandidates(
        std::int64_t minCount) const;

    DatabaseCall<std::int64_t> deleteAll() const;
    DatabaseCall<std::int64_t> deleteOlderThan(std::int64_t cutoff) const;
    // The corrections of one dictation, oldest first.
    DatabaseCall<std::vector<CorrectionEntry>> entries(QString dictationID) const;

    const std::shared_ptr<DatabaseQueue>& dbQueue() const { return dbQueue_; }

  private:
    std::shared_ptr<DatabaseQueue> dbQueue_;
};

}  // namespace halvoro
