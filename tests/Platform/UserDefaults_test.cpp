/*
 * Exercises UserDefaults, a typed key-value store that can keep its values in a JSON file at a
 * given path. Setters change memory at once and emit valueChanged, while the tests expect the file
 * to be written later on another thread, with changes coalesced within writeDelay, or at once by
 * flush. The writing goes through an AtomicFileWriter built from write, fsync and rename
 * functions, which FailingDisk supplies so that each step can fail on demand. Other tests cover
 * loading damaged or unreadable files, refusing non-finite numbers and concurrent use.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <thread>
#include <vector>

#include "Platform/UserDefaults.h"
#include "Support/MainThread.h"
#include "support/AudioEngine/LogRecorder.h"
#include "support/TestUtil.h"

using namespace halvoro;

// Strict reads return a value only when the stored type matches. A key holding another type, or no
// key at all, gives an empty optional.
TEST(UserDefaults, TypedReadsOnlyReturnTheStoredType) {
    UserDefaults d;
    d.setString("s", "text");
    d.setBool("b", true);
    d.setInteger("i", 42);
    d.setDouble("d", 2.5);
    // The explicit length 3 keeps the embedded zero byte, since the plain char pointer constructor
    // would stop at it.
    d.setData("data", QByteArray("\x00\x01\xff", 3));

    EXPECT_EQ(d.string("s"), "text");
    EXPECT_FALSE(d.string("i").has_value());
    EXPECT_EQ(d.storedBool("b"), true);
    EXPECT_FALSE(d.storedBool("i").has_value());
    EXPECT_FALSE(d.storedBool("s").has_value());
    EXPECT_EQ(d.data("data"), QByteArray("\x00\x01\xff", 3));
    EXPECT_FALSE(d.data("s").has_value());
    EXPECT_FALSE(d.string("missing").has_value());
}

// Per the table, 0.5 coerces to integer 0 but to boolean true. The string "YES" counts as true yet
// is 0 as a number. A non-numeric string, data, or a missing key gives false and 0 throughout.
TEST(UserDefaults, CoercingAccessorsConvertNumbersBooleansAndNumericStrings) {
    UserDefaults d;
    d.setBool("true", true);
    d.setInteger("seven", 7);
    d.setDouble("half", 0.5);
    d.setString("numeric", "12");
    d.setString("yes", "YES");
    d.setString("word", "abc");
    d.setData("data", "1");
    const struct {
        const char* key;
        bool boolean;
        qint64 integer;
        double dbl;
    } cases[] = {
        {"true", true, 1, 1.0},    {"seven", true, 7, 7.0},  {"half", true, 0, 0.5},
        {"numeric", true, 12, 12}, {"yes", true, 0, 0},      {"word", false, 0, 0},
        {"data", false, 0, 0},     {"missing", false, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d.boolean(c.key), c.boolean) << c.key;
        EXPECT_EQ(d.integer(c.key), c.integer) << c.key;
        EXPECT_DOUBLE_EQ(d.doubleValue(c.key), c.dbl) << c.key;
    }
}

// A list with any non-string element is refused as a string list but still readable as an array. A
// string list, in turn, is never readable as a dictionary.
TEST(UserDefaults, ListsAndMapsKeepElementTypes) {
    UserDefaults d;
    d.setStringList("hints", {"zh", "en"});
    d.setObject("mixed", QVariantList{"zh", qint64(1)});
    d.setStringMap("tones", {{"com.example.mail", "formal"}});
    d.setObject("mixedMap", QVariantMap{{"a", "x"}, {"b", qint64(2)}});

    EXPECT_EQ(d.stringList("hints"), (QStringList{"zh", "en"}));
    EXPECT_FALSE(d.stringList("mixed").has_value());
    EXPECT_EQ(d.array("mixed")->size(), 2);
    EXPECT_EQ(d.dictionary("tones")->value("com.example.mail").toString(), "formal");
    // An integer inside a map keeps its 64-bit integer type after storing and does not become a
    // double.
    EXPECT_EQ(d.dictionary("mixedMap")->value("b").typeId(), QMetaType::LongLong);
    EXPECT_FALSE(d.dictionary("hints").has_value());
}

// The signal fires once per real change: the set and the first remove each emit, while the second
// remove finds nothing to remove.
TEST(UserDefaults, RemoveAndChangeSignal) {
    UserDefaults d;
    QStringList changed;
    QObject::connect(&d, &UserDefaults::valueChanged, [&](const QString& k) { changed << k; });
    d.setString("k", "v");
    d.remove("k");
    d.remove("k");  // nothing to remove: no signal
    EXPECT_FALSE(d.contains("k"));
    EXPECT_EQ(changed, (QStringList{"k", "k"}));
}

TEST(UserDefaults, PersistsEveryTypeAcrossInstances) {
    QTemporaryDir dir;
    // The nested folder does not exist yet, so saving must create it.
    const QString path = dir.filePath("nested/preferences.json");
    {
        UserDefaults d(path);
        d.setString("s", QString::fromUtf8("ünïcødé"));
        d.setBool("b", false);
        // 9007199254740993 is 2^53 + 1; the nearest double is 9007199254740992, so a round trip
        // through a double would lose the last unit.
        d.setInteger("big", 9'007'199'254'740'993LL);  // not exact as a double
        d.setDouble("d", 0.1);
        d.setData("data", QByteArray("[{\"id\":1}]"));
        d.setStringList("list", {"a", "b"});
        d.setStringMap("map", {{"x", "y"}});
    }
    UserDefaults d(path);
    EXPECT_EQ(d.string("s"), QString::fromUtf8("ünïcødé"));
    EXPECT_EQ(d.storedBool("b"), false);
    EXPECT_EQ(d.integer("big"), 9'007'199'254'740'993LL);
    EXPECT_DOUBLE_EQ(d.doubleValue("d"), 0.1);
    EXPECT_EQ(d.data("data"), QByteArray("[{\"id\":1}]"));
    // After reloading, data still reads only as data, so the file keeps data and strings apart.
    EXPECT_FALSE(d.string("data").has_value());
    EXPECT_EQ(d.stringList("list"), (QStringList{"a", "b"}));
    EXPECT_EQ(d.dictionary("map")->value("x").toString(), "y");
}

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares as empty instead
// of failing the test here.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT in a void helper returns only from this helper, and the calling test carries on after a
// failure.
void writeAll(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(content), content.size());
}

// The system calls of a disk that fails on demand, counting the files it replaced.
struct FailingDisk {
    // Each lambda reads fault on every call, so a test can switch faults between saves. The
    // lambdas capture this, so the FailingDisk must outlive every writer made from it.
    enum class Fault { none, fullAfterShortWrite, writeReturnsZero, syncIoError, renameRefused };
    std::atomic<Fault> fault = Fault::none;
    std::atomic<int> replaced = 0;
    std::atomic<bool> wroteOnMainThread = false;

    AtomicFileWriter writer() {
        const auto posix = AtomicFileWriter::posix();
        return AtomicFileWriter({
            [this, posix](int fd, const void* data, size_t size) -> ssize_t {
                // Records whether any write ran on the main thread, so a test can check that saves
                // happen off the calling thread.
                if (isMainThread()) {
                    wroteOnMainThread = true;
                }
                switch (fault.load()) {
                    case Fault::fullAfterShortWrite:
                        // If the writer continues with the remainder, a 100-byte save goes through
                        // as 50, 25, 12 and 6 bytes, and then the last 7 bytes fail with ENOSPC.
                        if (size > 8) {
                            return posix.write(fd, data, size / 2);
                        }
                        errno = ENOSPC;
                        return -1;
                    // No progress and no errno: the test expects the save to fail, not to retry
                    // without end.
                    case Fault::writeReturnsZero:
                        return 0;
                    default:
                        // Never more than 7 bytes at once: short writes must be continued.
                        return posix.write(fd, data, std::min<size_t>(size, 7));
                }
            },
            [this, posix](int fd) {
                if (fault == Fault::syncIoError) {
                    errno = EIO;
                    return -1;
                }
                return posix.fsync(fd);
            },
            [this, posix](const char* from, const char* to) {
                if (fault == Fault::renameRefused) {
                    errno = EACCES;
                    return -1;
                }
                const int result = posix.rename(from, to);
                if (result == 0) {
                    // Counts only successful renames, so replaced is the number of completed
                    // saves.
                    ++replaced;
                }
                return result;
            },
        });
    }
};

QStringList filesIn(const QString& dir) {
    // Hidden is included so that a dot-named temporary file left behind would also show up.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

}  // namespace

TEST(UserDefaults, SavesOffTheCallingThreadCoalescedAndOnFlush) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    FailingDisk disk;
    UserDefaults d(path, disk.writer());
    // These 200 changes arrive well inside one write delay.
    for (int i = 0; i < 100; ++i) {
        d.setInteger("count", i);
        d.setString(QString("key%1").arg(i), "value");
    }
    // The setters returned before anything reached the disk.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(d.integer("count"), 99);

    // Waits for the first background save, then lets more than writeDelay pass to show that no
    // second save follows.
    ASSERT_TRUE(test::waitUntil([&] { return disk.replaced == 1; }));
    test::spin(UserDefaults::writeDelay + std::chrono::milliseconds(300));
    EXPECT_EQ(disk.replaced, 1) << "changes within the delay are one save";
    EXPECT_FALSE(disk.wroteOnMainThread);
    EXPECT_EQ(UserDefaults(path).integer("count"), 99);

    d.setInteger("count", 100);
    // flush saves before returning: replaced is already 2 on the next line.
    d.flush();
    EXPECT_EQ(disk.replaced, 2);
    EXPECT_EQ(UserDefaults(path).integer("count"), 100);
    d.flush();  // nothing left to save
    EXPECT_EQ(disk.replaced, 2);
    // No temporary file is left beside the target after the saves.
    EXPECT_EQ(filesIn(dir.path()), QStringList{"preferences.json"});
    // Both the group and the other read bits must be clear.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions())
        << "only the owner reads the preferences";
}

TEST(UserDefaults, SavingThroughALinkReplacesItsTarget) {
    QTemporaryDir dir;
    const QString target = dir.filePath("dotfiles/preferences.json");
    const QString link = dir.filePath("preferences.json");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("dotfiles")));
    // The file holds a version and a values object, where each value is an object whose single key
    // names its type.
    writeAll(target, R"({"version":1,"values":{"k":{"string":"old"}}})");
    ASSERT_TRUE(QFile::link(target, link));
    {
        UserDefaults d(link);
        EXPECT_EQ(d.string("k"), "old");
        // The tests expect the save to replace the file the link points to and keep the link
        // itself.
        d.setString("k", "new");
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(UserDefaults(target).string("k"), "new");
}

TEST(UserDefaults, FailedSaveKeepsThePreviousFileAndEveryValue) {
    using Fault = FailingDisk::Fault;
    const struct {
        const char* name;
        Fault fault;
    } cases[] = {
        {"disk full after a short write", Fault::fullAfterShortWrite},
        {"write makes no progress", Fault::writeReturnsZero},
        {"I/O error on sync", Fault::syncIoError},
        {"rename refused", Fault::renameRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("preferences.json");
        {
            // Each case first writes a good file with the real disk, so there is a previous file
            // to keep.
            UserDefaults first(path);
            first.setInteger("a", 1);
            first.setString("theme", "classic");
        }
        const QByteArray before = readAll(path);
        ASSERT_FALSE(before.isEmpty());

        // Captures the log category; exactly one critical line is expected for the failed save.
        test::LogRecorder log("com.halvoro.Halvoro.app");
        FailingDisk disk;
        disk.fault = c.fault;
        UserDefaults d(path, disk.writer());
        d.setInteger("a", 2);
        d.setString("new", "x");
        d.flush();

        // The previous file stays byte for byte, and the values stay in memory.
        EXPECT_EQ(readAll(path), before);
        EXPECT_EQ(filesIn(dir.path()), QStringList{"preferences.json"}) << "no partial file left";
        EXPECT_EQ(d.integer("a"), 2);
        EXPECT_EQ(d.string("theme"), "classic");
        EXPECT_EQ(d.string("new"), "x");
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().startsWith("critical: preferences: cannot write " + path))
            << log.lines().first().toStdString();

        // Once the disk works again, the next save carries every value.
        disk.fault = Fault::none;
        // This flush still has work: the failed save left the values pending, unlike the empty
        // flush in the test above.
        d.flush();
        UserDefaults reread(path);
        EXPECT_EQ(reread.integer("a"), 2);
        EXPECT_EQ(reread.string("theme"), "classic");
        EXPECT_EQ(reread.string("new"), "x");
    }
}

// The same on a real full file system: a small tmpfs mounted in a user and mount namespace
// of the writer's own, where one can be made without privileges.
TEST(UserDefaults, FullFileSystemKeepsThePreviousFileAndEveryValue) {
    QTemporaryDir dir;
    QProcess probe;
    // A trial unshare decides whether the host allows unprivileged namespaces; if not, the test is
    // skipped rather than failed.
    probe.start("unshare", {"--user", "--map-root-user", "--mount", "true"});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0) {
        GTEST_SKIP() << "no user namespaces here to mount a small file system in";
    }
    QProcess writer;
    writer.setProcessChannelMode(QProcess::MergedChannels);
    // "sh" fills $0, so $1 is the temporary folder and $2 the writer program. A 256 KiB tmpfs is
    // mounted over the folder, then the writer runs on it. Its merged output must hold its OK and
    // the critical log line.
    writer.start("unshare", {"--user", "--map-root-user", "--mount", "sh", "-c",
                             R"(mount -t tmpfs -o size=256k tmpfs "$1" && exec "$2" "$1")", "sh",
                             dir.path(), USERDEFAULTS_FULL_DISK_WRITER});
    ASSERT_TRUE(writer.waitForFinished(60000));
    const QByteArray output = writer.readAll();
    EXPECT_EQ(writer.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("OK")) << output.toStdString();
    EXPECT_TRUE(output.contains("preferences: cannot write")) << output.toStdString();
}

TEST(UserDefaults, UnparsableFileIsMovedAsideNotOverwritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    // The three contents are invalid JSON, an array instead of an object, and an object without
    // values. Each is moved aside, and the store keeps persisting.
    for (const QByteArray& content :
         {QByteArray("{not json"), QByteArray("[1,2]"), QByteArray(R"({"other":{}})")}) {
        QFile::remove(path);
        // Removes the previous round's aside file so that exactly one is counted per round.
        for (const QString& f : QDir(dir.path()).entryList({"preferences.json.corrupt-*"})) {
            QFile::remove(dir.filePath(f));
        }
        writeAll(path, content);
        UserDefaults d(path);
        EXPECT_TRUE(d.persists());
        const QStringList aside = QDir(dir.path()).entryList({"preferences.json.corrupt-*"});
        ASSERT_EQ(aside.size(), 1) << content.toStdString();
        EXPECT_EQ(readAll(dir.filePath(aside.first())), content);
        d.setString("fresh", "value");
        d.flush();
        EXPECT_EQ(UserDefaults(path).string("fresh"), "value");
    }
}

TEST(UserDefaults, UnreadableFileThatCannotBeMovedAsideIsNeverOverwritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    const QByteArray content("{not json");
    writeAll(path, content);
    FailingDisk disk;
    // The refused rename makes moving the file aside fail, so the store runs in memory only and
    // leaves the file untouched.
    disk.fault = FailingDisk::Fault::renameRefused;
    {
        test::LogRecorder log("com.halvoro.Halvoro.app");
        UserDefaults d(path, disk.writer());
        EXPECT_FALSE(d.persists());
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().contains("running in memory"));
        d.setString("k", "v");
        d.flush();
        EXPECT_EQ(d.string("k"), "v");
    }
    EXPECT_EQ(readAll(path), content);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"preferences.json"});

    // A folder where the file should be cannot be read: it is left alone as well.
    const QString folder = dir.filePath("folder.json");
    ASSERT_TRUE(QDir().mkdir(folder));
    {
        UserDefaults d(folder);
        EXPECT_FALSE(d.persists());
        d.setString("k", "v");
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(UserDefaults, UndecodableValueDropsOnlyThatKey) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    // Each value decodes on its own: a failing one is dropped with one log line and the rest are
    // kept. "alsoGood" shows an integer given as the string "7" is accepted. Dropping values does
    // not move the file aside.
    writeAll(path, R"({"version":1,"values":{
        "good":{"string":"kept"},
        "mystery":{"mystery":1},
        "badInteger":{"integer":"twelve"},
        "badElement":{"array":[{"string":"a"},{"bool":"yes"}]},
        "alsoGood":{"integer":"7"}}})");
    test::LogRecorder log("com.halvoro.Halvoro.app");
    UserDefaults d(path);
    EXPECT_TRUE(d.persists());
    EXPECT_EQ(d.string("good"), "kept");
    EXPECT_EQ(d.integer("alsoGood"), 7);
    for (const char* dropped : {"mystery", "badInteger", "badElement"}) {
        EXPECT_FALSE(d.contains(dropped)) << dropped;
        EXPECT_EQ(log.lines().filter(QString("dropped the value of %1 ").arg(dropped)).size(), 1)
            << dropped;
    }
    EXPECT_TRUE(QDir(dir.path()).entryList({"preferences.json.corrupt-*"}).isEmpty());
}

TEST(UserDefaults, NonFiniteNumbersAreRefusedAtTheSetter) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    UserDefaults d(path);
    d.setDouble("width", 600);
    QStringList changed;
    QObject::connect(&d, &UserDefaults::valueChanged, [&](const QString& k) { changed << k; });
    test::LogRecorder log("com.halvoro.Halvoro.app");

    // These six attempts, including non-finite numbers nested in a list or a map, are each refused
    // with a log line. Width keeps 600 and no change signal is emitted.
    d.setDouble("width", nan);
    d.setDouble("width", inf);
    d.setDouble("width", -inf);
    d.setObject("width", QVariant(nan));
    d.setObject("width", QVariantList{1.0, QVariantMap{{"x", inf}}});
    d.setObject("width", QVariantMap{{"h", nan}});

    EXPECT_DOUBLE_EQ(d.doubleValue("width"), 600);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(log.lines().filter("critical: preferences: refused a value for width").size(), 6);
    d.flush();
    // The saved file holds no null in place of a refused number.
    EXPECT_FALSE(readAll(path).contains("null"));
    EXPECT_DOUBLE_EQ(UserDefaults(path).doubleValue("width"), 600);
}

TEST(UserDefaults, ConcurrentWritersAndReaders) {
    UserDefaults d;
    std::vector<std::jthread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread writes its own key and reads its neighbour's, so writes and reads overlap.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                d.setInteger(QString("k%1").arg(t), i);
                (void)d.integer(QString("k%1").arg((t + 1) % 4));
            }
        });
    }
    // Clearing the vector destroys each jthread, which joins it, so every write has finished
    // before the checks.
    threads.clear();
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(d.integer(QString("k%1").arg(t)), 499);
    }
}
