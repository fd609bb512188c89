/*
 * Checks that the store file survives a writer process being killed partway through its writes.
 * Three rounds start the writer on the same file, let it report some committed writes and then
 * kill it. The lines it printed are gathered from every round. The file is then opened, checked
 * with SQLite's integrity check, and each reported write is looked up. A final query checks that
 * no bulk batch is only partly present.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include "Store/LocalStore.h"
#include "StoreTestSupport.h"

using namespace halvoro;

namespace {

// Starts the writer, lets it commit at least `commits` writes, kills it (SIGKILL) and
// returns every line it printed, that is every write it saw committed.
QStringList runAndKill(const QString& path, int firstNumber, int commits) {
    QProcess writer;
    // The writer gets the store path and a starting number. Each round starts at round * 100000,
    // so the rounds' ids never collide.
    writer.start(QStringLiteral(STORE_CRASH_WRITER), {path, QString::number(firstNumber)});
    EXPECT_TRUE(writer.waitForStarted(10'000));
    QByteArray output;
    // The loop ends once enough commit lines have arrived or the writer has exited by itself. The
    // one-second read timeout makes it recheck both conditions.
    while (output.count('\n') < commits && writer.state() == QProcess::Running) {
        writer.waitForReadyRead(1000);
        output += writer.readAllStandardOutput();
    }
    writer.kill();
    writer.waitForFinished(10'000);
    // Output that was printed before the kill but not yet read is collected here.
    output += writer.readAllStandardOutput();
    // CrashExit shows the process was killed, not that it finished or failed on its own.
    EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit)
        << writer.readAllStandardError().toStdString();
    QStringList lines = QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts);
    return lines;
}

}  // namespace

TEST(CrashSafety, KilledWriterLeavesAFileThatOpensAndHoldsEveryCommittedRow) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Halvoro/store.db"));
    QStringList committed;
    for (int round = 0; round < 3; ++round) {
        // The rounds ask for 25, 40 and 55 commits. The assertion below requires more than 60
        // lines in total.
        committed += runAndKill(path, round * 100'000, 25 + round * 15);
    }
    ASSERT_GT(committed.size(), 60);

    auto store = LocalStore::open(QUrl::fromLocalFile(path));
    ASSERT_TRUE(store.has_value()) << store.error().debugDetail.toStdString();
    const DatabaseQueue& queue = *(*store)->dbQueue;
    EXPECT_EQ(test::value(queue.read([](SQLite::Database& db) {
                  SQLite::Statement check(db, "PRAGMA integrity_check");
                  check.executeStep();
                  return QString::fromStdString(check.getColumn(0).getString());
              })),
              "ok");
    for (const QString& line : committed) {
        const QStringList parts = line.split(' ');
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        std::string sql;
        if (parts[0] == "dictation") {
            sql = "SELECT COUNT(*) FROM dictation_log WHERE id = '" + parts[1].toStdString() + "'";
        } else if (parts[0] == "correction") {
            sql = "SELECT COUNT(*) FROM corrections WHERE id = '" + parts[1].toStdString() + "'";
        } else {
            // A bulk line names a batch whose rows have ids bulk-<n>-…; the trailing dash keeps
            // batch 7 from matching bulk-70-0.
            sql = "SELECT COUNT(*) FROM dictation_log WHERE id LIKE 'bulk-" +
                  parts[1].toStdString() + "-%'";
        }
        // Every reported single write must be present exactly once, and every reported bulk batch
        // must have all 200 of its rows.
        EXPECT_EQ(test::queryInteger(queue, sql), parts[0] == "bulk" ? 200 : 1)
            << line.toStdString();
    }
    // Whatever the last, interrupted bulk write did, it is all or nothing.
    EXPECT_EQ(test::queryInteger(queue,
                                 "SELECT COUNT(*) FROM (SELECT substr(id, 1, instr(substr(id, 6), "
                                 "'-') + 5) AS batch, COUNT(*) AS n FROM dictation_log WHERE id "
                                 "LIKE 'bulk-%' GROUP BY batch HAVING n <> 200)"),
              0);
}
