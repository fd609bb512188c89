/*
 * Turns dictation log entries into the tab-separated history text: a fixed header row, then one
 * line per entry with its UTC time, app, language, yes/no outcome and cleaned text.
 */
#include "Store/HistoryExporter.h"

#include <QDateTime>

namespace halvoro::HistoryExporter {

namespace {

// YYYY-MM-DDTHH:MM:SSZ in UTC, whatever the user's time zone.
QString isoTime(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

// Tabs and line breaks become spaces so each row keeps its five fields on one line; for example a,
// tab, b, newline, c gives "a b c". Text that was never stored gets a fixed placeholder.
QString textField(const std::optional<QString>& cleanedText) {
    if (!cleanedText) {
        return QStringLiteral("(text not stored)");
    }
    QString text = *cleanedText;
    text.replace(u'\t', u' ');
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

}  // namespace

QString exportText(const std::vector<DictationLogEntry>& entries) {
    QString text = QStringLiteral("time\tapp\tlanguage\tlanded\ttext\n");
    for (const DictationLogEntry& entry : entries) {
        // A missing app or language leaves that field empty rather than dropping the column.
        text += isoTime(entry.createdAt) + u'\t' + entry.appBundleID.value_or(QString()) + u'\t' +
                entry.language.value_or(QString()) + u'\t' +
                (entry.success ? QStringLiteral("yes") : QStringLiteral("no")) + u'\t' +
                textField(entry.cleanedText) + u'\n';
    }
    return text;
}

}  // namespace halvoro::HistoryExporter
