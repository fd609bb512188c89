#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "Platform/AtomicFileWriter.h"

namespace halvoro {

// The app's typed key-value store. Values keep their type: string, bool, integer,
// double, binary data, and property-list style arrays and dictionaries (QVariantList /
// QVariantMap of those). Thread-safe; a write is visible to the next read at once.
//
// A persistent store writes its whole content as JSON on a thread of its own, never on
// the caller's: changes within `writeDelay` of the first unsaved one are saved together
// (the last value wins), and `flush` saves what is left at once. A save that fails keeps
// the previous file and every value in memory, and is logged. An in-memory store (the
// default constructor) is what tests use; a persistent store whose file is unreadable and
// cannot be moved aside also runs in memory, so that file is never overwritten.
class UserDefaults : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds writeDelay{500};

    UserDefaults();  // in memory
    // Persisted at filePath; `writer` does the file writes.
    explicit UserDefaults(const QString& filePath, AtomicFileWriter writer = AtomicFileWriter());
    ~UserDefaults() override;  // flushes

    // The application's own store at $XDG_CONFIG_HOME/Halvoro/preferences.json.
    static UserDefaults& standard();
    static QString standardFilePath();

    bool contains(const QString& key) const;
    std::optional<QVariant> object(const QString& key) const;

    // Typed reads: the stored value only when it has that type.
    std::optional<QString> string(const QString& key) const;
    std::optional<bool> storedBool(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    std::optional<QVariantList> array(const QString& key) const;
    std::optional<QStringList> stringList(const QString& key) const;  // every element a string
    std::optional<QVariantMap> dictionary(const QString& key) const;

    // Coercing reads: numbers, booleans and numeric strings convert; anything else
    // (or nothing) reads as false / 0.
    bool boolean(const QString& key) const;
    qint64 integer(const QString& key) const;
    double doubleValue(const QString& key) const;

    void setString(const QString& key, const QString& value);
    void setBool(const QString& key, bool value);
    void setInteger(const QString& key, qint64 value);
    void setDouble(const QString& key, double value);
    void setData(const QString& key, const QByteArray& value);
    void setStringList(const QString& key, const QStringList& value);
    void setStringMap(const QString& key, const QMap<QString, QString>& value);
    // Any value of the supported types; nested lists and maps included.
    void setObject(const QString& key, const QVariant& value);
    void remove(const QString& key);

    // Saves every change not yet saved and returns when the save has ended. Call it at quit
    // (it blocks); without it the last half second of changes may be lost.
    void flush();

    QString filePath() const { return filePath_; }
    // False for an in-memory store, including a file store that fell back to memory.
    bool persists() const { return persists_; }

  signals:
    // Emitted on the writing thread after a key's value changed or was removed.
    void valueChanged(const QString& key);

  private:
    void store(const QString& key, std::optional<QVariant> value);
    bool load();
    void runWriter(std::stop_token stop);
    bool save(const QVariantMap& values);

    QString filePath_;
    AtomicFileWriter writer_;
    bool persists_ = false;

    mutable std::mutex mutex_;
    std::condition_variable_any changed_;  // wakes the writer; tells flush a save ended
    QVariantMap values_;
    // Changes are numbered; the writer saves the latest state and remembers its number.
    std::uint64_t changeCount_ = 0;
    std::uint64_t savedCount_ = 0;  // the latest change a successful save included
    bool saveScheduled_ = false;    // a change waits for the delayed save
    std::chrono::steady_clock::time_point saveDue_;
    std::uint64_t flushRequests_ = 0;  // flushes are numbered too
    std::uint64_t flushServed_ = 0;    // flushes up to here have had their save attempt
    std::jthread writerThread_;        // last: stopped and joined before the state above goes
};

}  // namespace halvoro
