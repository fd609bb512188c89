#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <mutex>
#include <optional>

namespace halvoro {

// The app's typed key-value store. Values keep their type: string, bool, integer,
// double, binary data, and property-list style arrays and dictionaries (QVariantList /
// QVariantMap of those). Thread-safe; a write is visible to the next read at once.
//
// A persistent store writes its whole content atomically as JSON after every change;
// an in-memory store (the default constructor) is what tests use.
class UserDefaults : public QObject {
    Q_OBJECT

  public:
    UserDefaults();                                  // in memory
    explicit UserDefaults(const QString& filePath);  // persisted at filePath
    ~UserDefaults() override;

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

    QString filePath() const { return filePath_; }

  signals:
    // Emitted on the writing thread after a key's value changed or was removed.
    void valueChanged(const QString& key);

  private:
    void store(const QString& key, std::optional<QVariant> value);
    void load();
    void persistLocked() const;

    QString filePath_;
    mutable std::mutex mutex_;
    QVariantMap values_;
};

}  // namespace halvoro
