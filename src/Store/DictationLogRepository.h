#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Store/DatabaseQueue.h"
#include "Store/DictationLogEntry.h"
#include "Store/DictationSummary.h"
#include "Store/UsageCount.h"

namespace halvoro {

// The only reader and writer of `dictation_log`. Every operation runs on the store's
// queue (a read as one unit, a write as one transaction) and passes the database layer's
// error on unchanged. Copies share the queue; there is no cache.
class DictationLogRepository {
  public:
    explicit DictationLogRepository(std::shared_ptr<DatabaseQueue> queue);

    // With retainText false the raw and cleaned texts are stored as NULL.
    DatabaseCall<void> insert(DictationLogEntry entry, bool retainText) const;
    // Rows matching every given filter (bounds inclusive), newest first, at most `limit`.
    DatabaseCall<std::vector<DictationLogEntry>> entries(std::optional<QString> appBundleID,
                                                         std::optional<QString> language,
                                                         std::optional<std::int64_t> since,
                                                         std::optional<std::int64_t> until,
                                                         std::int64_t limit) const;
    DatabaseCall<DictationSummary> summary(std::optional<std::int64_t> since) const;
    DatabaseCall<std::int64_t> totalBillableWords() const;
    DatabaseCall<std::int64_t> billableWordsSince(std::int64_t since) const;
    DatabaseCall<std::int64_t> totalDurationMs() const;
    // Fraction of landed dictations; absent for an empty log.
    DatabaseCall<std::optional<double>> successRate() const;
    DatabaseCall<std::vector<UsageCount>> topApps(std::int64_t limit) const;
    DatabaseCall<std::vector<UsageCount>> languageCounts() const;
    // Distinct calendar days, in the machine's local time zone, with a dictation since then.
    DatabaseCall<std::int64_t> activeDays(std::int64_t since) const;
    DatabaseCall<QStringList> distinctApps() const;
    DatabaseCall<QStringList> distinctLanguages() const;

    DatabaseCall<std::int64_t> deleteAll() const;
    DatabaseCall<std::int64_t> deleteOlderThan(std::int64_t cutoff) const;
    DatabaseCall<std::int64_t> trim(std::int64_t keep) const;
    DatabaseCall<std::vector<DictationLogEntry>> recent(std::int64_t limit) const;
    DatabaseCall<std::int64_t> count() const;

    const std::shared_ptr<DatabaseQueue>& dbQueue() const { return dbQueue_; }

  private:
    std::shared_ptr<DatabaseQueue> dbQueue_;
};

}  // namespace halvoro
