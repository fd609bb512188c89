/*
 * Connects the notify signal of each of the observed object's own properties to one slot, which
 * maps the sending signal back to its property, reads that property's value at that moment and
 * appends "name=value" to the log. describe turns the value into text, trying the formatters given
 * with `format` before its own cases.
 */
#include "PropertyLog.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <algorithm>
#include <cstring>
#include <optional>

namespace halvoro::test {

PropertyLog::PropertyLog(QObject& observed) : observed_(observed) {
    const QMetaObject* meta = observed.metaObject();
    // One slot serves every property; it is looked up as a QMetaMethod because the signals are
    // too.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("notified()"));
    // Starting at QObject's property count skips the properties QObject declares itself.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.hasNotifySignal()) {
            continue;
        }
        // When two properties share one notify signal, the later insert replaces the earlier, so
        // only that property is logged.
        propertyBySignal_.insert(property.notifySignalIndex(), i);
        QObject::connect(&observed, property.notifySignal(), this, slot);
    }
}

QStringList PropertyLog::names() const {
    QStringList names;
    for (const QString& line : lines_) {
        // The part before the first '=': "count=3" gives "count".
        names.append(line.section(u'=', 0, 0));
    }
    return names;
}

void PropertyLog::notified() {
    // -1 when the slot was not reached through a watched signal.
    const int property = propertyBySignal_.value(senderSignalIndex(), -1);
    if (property < 0) {
        return;
    }
    const QMetaProperty meta = observed_.metaObject()->property(property);
    lines_.append(QString::fromLatin1(meta.name()) + u'=' + describe(meta.read(&observed_)));
}

QString PropertyLog::describe(const QVariant& value) const {
    const QMetaType type = value.metaType();
    // A formatter is found by type id before the built-in cases, so a test can replace even the
    // text for Bool.
    if (auto formatter = formatters_.constFind(type.id()); formatter != formatters_.constEnd()) {
        return (*formatter)(value);
    }
    switch (type.id()) {
        case QMetaType::QString:
            return value.toString();
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            return value.toString();
        case QMetaType::QStringList:
            return u'[' + value.toStringList().join(QStringLiteral(", ")) + u']';
        default:
            break;
    }
    if (type == QMetaType::fromType<std::optional<QString>>()) {
        return value.value<std::optional<QString>>().value_or(QStringLiteral("nil"));
    }
    if (type.flags().testFlag(QMetaType::IsEnumeration)) {
        qint64 number = 0;
        // At most eight bytes of the enumeration's storage are copied into a zeroed 64-bit number.
        std::memcpy(&number, value.constData(),
                    std::min<std::size_t>(type.sizeOf(), sizeof number));
        return QString::number(number);
    }
    return QString::fromLatin1(type.name());
}

}  // namespace halvoro::test
