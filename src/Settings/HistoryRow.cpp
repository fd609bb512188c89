/*
 * Builds one history row straight from a log entry, formatting every label directly, without the
 * per-reload label caches that HistoryPage::build uses.
 */
#include "Settings/HistoryRow.h"

#include "Support/HistoryFormat.h"

namespace halvoro {

HistoryRow::HistoryRow(const DictationLogEntry& entry, std::int64_t now)
    : id(entry.id),
      timeLabel(HistoryFormat::relativeTime(entry.createdAt, now)),
      appLabel(HistoryFormat::appName(entry.appBundleID)),
      appBundleID(entry.appBundleID),
      languageLabel(HistoryFormat::languageName(entry.language)),
      landed(entry.success),
      snippet(entry.cleanedText),
      wordCount(entry.billableWords) {}

}  // namespace halvoro
