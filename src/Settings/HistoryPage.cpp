/*
 * Builds one page of dictation history in a single pass, giving each entry a display row and a
 * search key at the same index, so entries, rows and searchKeys stay parallel. App and language
 * labels go through caches that last only for one build, so each distinct value is formatted once
 * per reload.
 */
#include "Settings/HistoryPage.h"

#include <QHash>

#include "Settings/FoldedText.h"
#include "Support/HistoryFormat.h"

namespace halvoro {

namespace {

// Few distinct apps and languages occur: each is labelled once.
QString cachedLabel(QHash<QString, QString>& cache, const std::optional<QString>& value,
                    QString (*format)(const std::optional<QString>&)) {
    // An absent value uses the empty-string key, so all absent values share one cache slot, while
    // format still receives the original optional.
    const QString key = value.value_or(QString());
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        found = cache.insert(key, format(value));
    }
    return *found;
}

}  // namespace

HistoryPage HistoryPage::build(std::vector<DictationLogEntry> entries, std::int64_t now) {
    HistoryPage page;
    page.entries = std::move(entries);
    page.rows.reserve(page.entries.size());
    page.searchKeys.reserve(page.entries.size());
    QHash<QString, QString> appLabels;
    QHash<QString, QString> languageLabels;
    for (const DictationLogEntry& entry : page.entries) {
        HistoryRow row;
        row.id = entry.id;
        row.timeLabel = HistoryFormat::relativeTime(entry.createdAt, now);
        row.appLabel = cachedLabel(appLabels, entry.appBundleID, &HistoryFormat::appName);
        row.appBundleID = entry.appBundleID;
        row.languageLabel =
            cachedLabel(languageLabels, entry.language, &HistoryFormat::languageName);
        row.landed = entry.success;
        row.snippet = entry.cleanedText;
        row.wordCount = entry.billableWords;
        page.rows.push_back(std::move(row));
        // A key is pushed for every entry, empty when no text was kept, so searchKeys[i] always
        // belongs to rows[i].
        page.searchKeys.push_back(entry.cleanedText ? FoldedText::key(*entry.cleanedText)
                                                    : QString());
    }
    return page;
}

}  // namespace halvoro
