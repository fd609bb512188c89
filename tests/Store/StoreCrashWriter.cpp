// Writes to a store as fast as it can and prints one line for each committed write, until
// it is killed: "<kind> <id>" after the write's transaction has committed.
#include <QString>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

#include "Store/LocalStore.h"

using namespace halvoro;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <store file> <first number>\n", argv[0]);
        return 2;
    }
    auto opened = LocalStore::open(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    if (!opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error().debugDetail));
        return 1;
    }
    const auto& store = **opened;
    for (long n = std::atol(argv[2]);; ++n) {
        const QString id = QStringLiteral("row-%1").arg(n);
        DictationLogEntry entry{id, n, QStringLiteral("app.crash"), QStringLiteral("en")};
        entry.cleanedText = QString(200, QChar(u'x'));
        entry.success = true;
        if (!store.dictationLog.insert(entry, true).wait()) {
            return 1;
        }
        std::printf("dictation %s\n", qPrintable(id));
        std::fflush(stdout);
        const CorrectionEntry correction{QStringLiteral("c-") + id, id,
                                         QStringLiteral("a"),       QStringLiteral("b"),
                                         QStringLiteral("{}"),      n};
        if (!store.corrections.insert(correction).wait()) {
            return 1;
        }
        std::printf("correction c-%s\n", qPrintable(id));
        std::fflush(stdout);
        // A larger transaction now and then, so a kill can also land in the middle of one.
        if (n % 10 == 0) {
            const auto result =
                store.dbQueue
                    ->write([n](SQLite::Database& db) {
                        for (int i = 0; i < 200; ++i) {
                            db.exec(
                                "INSERT INTO dictation_log (id, created_at, success) VALUES "
                                "('bulk-" +
                                std::to_string(n) + "-" + std::to_string(i) + "', 0, 0)");
                        }
                    })
                    .wait();
            if (!result) {
                return 1;
            }
            std::printf("bulk %ld\n", n);
            std::fflush(stdout);
        }
    }
}
