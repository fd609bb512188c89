#pragma once

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace halvoro::test {

// Records "name=value" each time a property's NOTIFY signal fires on the observed object,
// in firing order. Every property the object's own class declares (not QObject's) is
// watched. Values are written as: text as is, booleans "true"/"false", numbers in decimal,
// string lists "[a, b]", an optional text its text or "nil", an enumeration its number, and
// any other type through a formatter given with `format`, else as its type name.
class PropertyLog : public QObject {
    Q_OBJECT

  public:
    explicit PropertyLog(QObject& observed);

    template <typename T>
    void format(std::function<QString(const T&)> formatter) {
        formatters_.insert(QMetaType::fromType<T>().id(), [formatter](const QVariant& value) {
            return formatter(value.value<T>());
        });
    }

    // Adds a line of the test's own (a store write, a callback) between the recorded ones.
    void note(const QString& line) { lines_.append(line); }

    QStringList lines() const { return lines_; }
    // Only the property names, for tests that check the order and not the values.
    QStringList names() const;
    void clear() { lines_.clear(); }

  private slots:
    void notified();

  private:
    QString describe(const QVariant& value) const;

    QObject& observed_;
    QHash<int, int> propertyBySignal_;  // signal index → property index
    QHash<int, std::function<QString(const QVariant&)>> formatters_;
    QStringList lines_;
};

}  // namespace halvoro::test
