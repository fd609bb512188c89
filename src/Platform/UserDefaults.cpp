/*
 * Holds a typed key-value store in a QVariantMap under one mutex, with a background thread that
 * writes JSON snapshots. Setters reach store, which numbers each change and schedules a delayed
 * save. runWriter waits out the delay, copies the map under the lock and writes it unlocked
 * through the AtomicFileWriter. flush numbers its request and blocks until a save round covering
 * it has ended. load runs once at construction and decodes each value's one-member type tag; a
 * file that cannot be parsed is moved aside, and one that cannot be read or moved leaves the store
 * in memory.
 */
#include "Platform/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

#include "Support/Log.h"

namespace halvoro {

namespace {

// On disk every value is an object with one member naming its type, so that data,
// integers, doubles and booleans come back as they went in.
QJsonValue encode(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
            return QJsonObject{{"bool", value.toBool()}};
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            // Integers are written as decimal strings so all 64 bits come back exactly; a JSON
            // number would read back as a double, and decode accepts only a string here.
            return QJsonObject{{"integer", QString::number(value.toLongLong())}};
        case QMetaType::Double:
        case QMetaType::Float:
            return QJsonObject{{"double", value.toDouble()}};
        case QMetaType::QByteArray:
            return QJsonObject{{"data", QString::fromLatin1(value.toByteArray().toBase64())}};
        case QMetaType::QStringList:
        // A QStringList is written like any list, so it reads back as a QVariantList of strings,
        // the same shape normalized gives it.
        case QMetaType::QVariantList: {
            QJsonArray array;
            for (const QVariant& element : value.toList()) {
                array.append(encode(element));
            }
            return QJsonObject{{"array", array}};
        }
        case QMetaType::QVariantMap: {
            QJsonObject dict;
            const QVariantMap map = value.toMap();
            for (auto it = map.begin(); it != map.end(); ++it) {
                dict.insert(it.key(), encode(it.value()));
            }
            return QJsonObject{{"dictionary", dict}};
        }
        default:
            // Any other type is written as its toString and reads back as a string.
            return QJsonObject{{"string", value.toString()}};
    }
}

std::optional<QVariant> decode(const QJsonValue& json) {
    // A value is valid only as an object with exactly one member, whose name is a known type and
    // whose JSON kind matches it; anything else is rejected.
    if (!json.isObject() || json.toObject().size() != 1) {
        return std::nullopt;
    }
    const QJsonObject object = json.toObject();
    const QString type = object.begin().key();
    const QJsonValue v = object.begin().value();
    if (type == "string" && v.isString()) {
        return QVariant(v.toString());
    }
    if (type == "bool" && v.isBool()) {
        return QVariant(v.toBool());
    }
    if (type == "integer" && v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        // A tag whose text is not a whole number, such as "12a" or "1.5", rejects the value.
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    if (type == "double" && v.isDouble()) {
        return QVariant(v.toDouble());
    }
    if (type == "data" && v.isString()) {
        return QVariant(QByteArray::fromBase64(v.toString().toLatin1()));
    }
    if (type == "array" && v.isArray()) {
        QVariantList list;
        for (const QJsonValue& element : v.toArray()) {
            auto decoded = decode(element);
            // One unreadable element rejects the whole list, and below the whole map, so a
            // container never comes back with holes.
            if (!decoded) {
                return std::nullopt;
            }
            list.append(*decoded);
        }
        return QVariant(list);
    }
    if (type == "dictionary" && v.isObject()) {
        QVariantMap map;
        const QJsonObject dict = v.toObject();
        for (auto it = dict.begin(); it != dict.end(); ++it) {
            auto decoded = decode(it.value());
            if (!decoded) {
                return std::nullopt;
            }
            map.insert(it.key(), *decoded);
        }
        return QVariant(map);
    }
    return std::nullopt;
}

// Lists and maps are kept as QVariantList / QVariantMap; integers as qint64.
QVariant normalized(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            // Smaller integer types widen to qint64, the one integer type the typed and coercing
            // reads expect.
            return QVariant(value.toLongLong());
        case QMetaType::Float:
            return QVariant(value.toDouble());
        // A QStringList becomes a QVariantList, so array and stringList, which test for
        // QVariantList, find it.
        case QMetaType::QStringList:
        case QMetaType::QVariantList: {
            QVariantList list;
            for (const QVariant& element : value.toList()) {
                list.append(normalized(element));
            }
            return QVariant(list);
        }
        case QMetaType::QVariantMap: {
            QVariantMap map = value.toMap();
            for (auto it = map.begin(); it != map.end(); ++it) {
                it.value() = normalized(it.value());
            }
            return QVariant(map);
        }
        default:
            return value;
    }
}

bool isNumber(const QVariant& v) {
    const int t = v.typeId();
    // Setters, normalized and decode leave numbers only as qint64 or double, so these two types
    // are the numbers the coercing reads recognise.
    return t == QMetaType::LongLong || t == QMetaType::Double;
}

bool holdsNonFinite(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return !std::isfinite(value.toDouble());
        case QMetaType::QVariantList:
            // Searches nested lists and maps, so one NaN deep inside a dictionary refuses the
            // whole value.
            return std::ranges::any_of(value.toList(), holdsNonFinite);
        case QMetaType::QVariantMap: {
            const QVariantMap map = value.toMap();
            return std::ranges::any_of(map, holdsNonFinite);
        }
        default:
            return false;
    }
}

std::optional<double> numericString(const QString& s) {
    bool ok = false;
    const double d = s.trimmed().toDouble(&ok);
    // Surrounding spaces are ignored; a failed parse or a non-finite result yields nothing, while
    // " 2.5 " gives 2.5.
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

}  // namespace

UserDefaults::UserDefaults() = default;

UserDefaults::UserDefaults(const QString& filePath, AtomicFileWriter writer)
    : filePath_(filePath), writer_(std::move(writer)) {
    // load runs before any writer exists, so it fills values_ with no thread to race; only a store
    // that persists gets a writer thread.
    persists_ = load();
    if (persists_) {
        writerThread_ = std::jthread([this](std::stop_token stop) { runWriter(stop); });
    }
}

UserDefaults::~UserDefaults() {
    // Pending changes are written first; then the jthread, the last-declared member and so
    // destroyed first, is stopped and joined.
    flush();
}

QString UserDefaults::standardFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Halvoro/preferences.json";
}

UserDefaults& UserDefaults::standard() {
    // A function-local static: built once on first use, also across threads, and destroyed at
    // exit, which flushes it.
    static UserDefaults instance(standardFilePath());
    return instance;
}

bool UserDefaults::contains(const QString& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

std::optional<QVariant> UserDefaults::object(const QString& key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.constFind(key);
    if (it == values_.constEnd()) {
        return std::nullopt;
    }
    // Returns a copy taken under the lock, so the caller holds no reference into the map.
    return it.value();
}

std::optional<QString> UserDefaults::string(const QString& key) const {
    const auto v = object(key);
    if (!v || v->typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return v->toString();
}

std::optional<bool> UserDefaults::storedBool(const QString& key) const {
    const auto v = object(key);
    if (!v || v->typeId() != QMetaType::Bool) {
        return std::nullopt;
    }
    return v->toBool();
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const {
    const auto v = object(key);
    if (!v || v->typeId() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    return v->toByteArray();
}

std::optional<QVariantList> UserDefaults::array(const QString& key) const {
    const auto v = object(key);
    if (!v || v->typeId() != QMetaType::QVariantList) {
        return std::nullopt;
    }
    return v->toList();
}

std::optional<QStringList> UserDefaults::stringList(const QString& key) const {
    const auto list = array(key);
    if (!list) {
        return std::nullopt;
    }
    QStringList strings;
    // One element of another type fails the whole read: ["a", 1] gives nothing, not ["a"].
    for (const QVariant& element : *list) {
        if (element.typeId() != QMetaType::QString) {
            return std::nullopt;
        }
        strings.append(element.toString());
    }
    return strings;
}

std::optional<QVariantMap> UserDefaults::dictionary(const QString& key) const {
    const auto v = object(key);
    if (!v || v->typeId() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    return v->toMap();
}

bool UserDefaults::boolean(const QString& key) const {
    const auto v = object(key);
    if (!v) {
        return false;
    }
    if (v->typeId() == QMetaType::Bool) {
        return v->toBool();
    }
    if (isNumber(*v)) {
        return v->toDouble() != 0.0;
    }
    if (v->typeId() == QMetaType::QString) {
        // Case and spaces are ignored: " Yes " and "2" are true, while "0.0" is false and "no"
        // fails to parse, so it is false.
        const QString s = v->toString().trimmed().toLower();
        if (s == "true" || s == "yes") {
            return true;
        }
        const auto n = numericString(s);
        return n && *n != 0.0;
    }
    return false;
}

qint64 UserDefaults::integer(const QString& key) const {
    const auto v = object(key);
    if (v && v->typeId() == QMetaType::LongLong) {
        return v->toLongLong();
    }
    const double d = doubleValue(key);
    // Other values go through doubleValue and truncate toward zero ("3.9" gives 3, "-2.5" gives
    // -2); magnitudes from 9.2e18 up read as 0, keeping the cast within qint64.
    return std::fabs(d) < 9.2e18 ? static_cast<qint64>(d) : 0;
}

double UserDefaults::doubleValue(const QString& key) const {
    const auto v = object(key);
    if (!v) {
        return 0;
    }
    if (v->typeId() == QMetaType::Bool) {
        return v->toBool() ? 1 : 0;
    }
    if (isNumber(*v)) {
        return v->toDouble();
    }
    if (v->typeId() == QMetaType::QString) {
        return numericString(v->toString()).value_or(0);
    }
    return 0;
}

void UserDefaults::setString(const QString& key, const QString& value) {
    store(key, QVariant(value));
}
void UserDefaults::setBool(const QString& key, bool value) {
    store(key, QVariant(value));
}
void UserDefaults::setInteger(const QString& key, qint64 value) {
    store(key, QVariant(value));
}
void UserDefaults::setDouble(const QString& key, double value) {
    store(key, QVariant(value));
}
void UserDefaults::setData(const QString& key, const QByteArray& value) {
    store(key, QVariant(value));
}
void UserDefaults::setStringList(const QString& key, const QStringList& value) {
    store(key, normalized(QVariant(value)));
}
void UserDefaults::setStringMap(const QString& key, const QMap<QString, QString>& value) {
    QVariantMap map;
    for (auto it = value.begin(); it != value.end(); ++it) {
        map.insert(it.key(), it.value());
    }
    store(key, QVariant(map));
}
void UserDefaults::setObject(const QString& key, const QVariant& value) {
    store(key, normalized(value));
}
void UserDefaults::remove(const QString& key) {
    store(key, std::nullopt);
}

void UserDefaults::store(const QString& key, std::optional<QVariant> value) {
    // JSON has no NaN or infinity: such a value would come back as something else.
    if (value && holdsNonFinite(*value)) {
        qCCritical(Log::app(), "preferences: refused a value for %s that is not a finite number",
                   qUtf8Printable(key));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (value) {
            values_.insert(key, *value);
        } else if (values_.remove(key) == 0) {
            return;
        }
        if (persists_) {
            // Only the first change since the last save sets saveDue_, so a steady stream is saved
            // at most writeDelay after its first change.
            ++changeCount_;
            if (!saveScheduled_) {
                saveScheduled_ = true;
                saveDue_ = std::chrono::steady_clock::now() + writeDelay;
                changed_.notify_all();
            }
        }
    }
    // Emitted after the lock is released, so a slot that reads the store cannot deadlock on the
    // non-recursive mutex; it runs on the setter's thread.
    emit valueChanged(key);
}

void UserDefaults::flush() {
    if (!persists_) {
        return;
    }
    std::unique_lock lock(mutex_);
    if (savedCount_ >= changeCount_) {
        return;
    }
    // Each flush waits for a round that began after its request, so a save already running when
    // flush is called does not count for it.
    const std::uint64_t request = ++flushRequests_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return flushServed_ >= request; });
}

void UserDefaults::runWriter(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    const auto flushPending = [&] { return flushRequests_ > flushServed_; };
    for (;;) {
        // Sleeps until a change is scheduled, a flush is asked for, or the stop token fires; a
        // stop request wakes this wait without a notify.
        changed_.wait(lock, stop, [&] { return saveScheduled_ || flushPending(); });
        if (stop.stop_requested()) {
            return;
        }
        if (!flushPending()) {
            // Changes made until the save is due join it.
            changed_.wait_until(lock, stop, saveDue_, flushPending);
            if (stop.stop_requested()) {
                return;
            }
        }
        // Read before saving: flushes asked for while the lock is dropped below are not served by
        // this round and wait for the next.
        const std::uint64_t flushesAtStart = flushRequests_;
        // savedCount_ behind changeCount_ with nothing scheduled means an earlier save failed; a
        // flush retries it here.
        if (saveScheduled_ || savedCount_ < changeCount_) {
            saveScheduled_ = false;
            const std::uint64_t count = changeCount_;
            const QVariantMap snapshot = values_;
            // The copy is taken under the lock and written without it, so setters and reads do not
            // wait for file I/O.
            lock.unlock();
            const bool saved = save(snapshot);
            lock.lock();
            if (saved) {
                // On failure savedCount_ stays behind, so the next flush or scheduled save tries
                // again.
                savedCount_ = std::max(savedCount_, count);
            }
        }
        // Served even when the save failed, so flush returns instead of blocking forever; the
        // failure is only logged.
        flushServed_ = std::max(flushServed_, flushesAtStart);
        changed_.notify_all();
    }
}

bool UserDefaults::save(const QVariantMap& values) {
    QJsonObject root;
    for (auto it = values.begin(); it != values.end(); ++it) {
        root.insert(it.key(), encode(it.value()));
    }
    const QByteArray content =
        QJsonDocument(QJsonObject{{"version", 1}, {"values", root}}).toJson();
    if (auto written = writer_.write(filePath_, content); !written) {
        qCCritical(Log::app(), "preferences: cannot write %s: %s; the previous file is kept",
                   qUtf8Printable(filePath_), qUtf8Printable(written.error()));
        return false;
    }
    return true;
}

bool UserDefaults::load() {
    QFile file(filePath_);
    if (!file.exists()) {
        // No file yet counts as a persistent, empty store; the first save writes it.
        return true;
    }
    QByteArray bytes;
    bool readable = file.open(QIODevice::ReadOnly);
    if (readable) {
        bytes = file.readAll();
        readable = file.error() == QFileDevice::NoError;
    }
    if (!readable) {
        qCCritical(Log::app(),
                   "preferences: cannot read %s: %s; running in memory, changes will not be saved",
                   qUtf8Printable(filePath_), qUtf8Printable(file.errorString()));
        // Returning false keeps the store in memory: no writer starts, so the unreadable file is
        // never replaced by an empty one.
        return false;
    }
    file.close();

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const bool valid = error.error == QJsonParseError::NoError && document.isObject() &&
                       document.object().value("values").isObject();
    if (!valid) {
        // Keep the unreadable file for inspection and start from defaults. When it cannot
        // be moved out of the way, it must not be replaced either.
        const QString base =
            filePath_ + ".corrupt-" + QDateTime::currentDateTimeUtc().toString("yyyyMMdd-HHmmss");
        QString aside = base;
        // Picks a free name: if the stamped name exists, tries ~2, ~3 and so on.
        for (int n = 2; QFileInfo::exists(aside); ++n) {
            aside = base + '~' + QString::number(n);
        }
        if (auto moved = writer_.move(filePath_, aside); !moved) {
            qCCritical(Log::app(),
                       "preferences: %s could not be parsed nor moved aside (%s); running in "
                       "memory, changes will not be saved",
                       qUtf8Printable(filePath_), qUtf8Printable(moved.error()));
            return false;
        }
        qCCritical(Log::app(), "preferences: %s could not be parsed; moved aside to %s",
                   qUtf8Printable(filePath_), qUtf8Printable(aside));
        return true;
    }
    QVariantMap loaded;
    const QJsonObject values = document.object().value("values").toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        // A value that fails to decode is dropped and logged while the other keys load; the next
        // save leaves it out of the file.
        if (auto decoded = decode(it.value())) {
            loaded.insert(it.key(), *decoded);
        } else {
            qCCritical(Log::app(),
                       "preferences: dropped the value of %s in %s: it could not be read",
                       qUtf8Printable(it.key()), qUtf8Printable(filePath_));
        }
    }
    std::lock_guard lock(mutex_);
    values_ = std::move(loaded);
    return true;
}

}  // namespace halvoro
