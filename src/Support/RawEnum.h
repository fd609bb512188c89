#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <utility>

namespace halvoro::RawEnum {

// Shared lookups for enumerations whose raw values are their case names: a table of
// {case, raw value} pairs, searched exactly and case-sensitively.
template <typename E, std::size_t N>
QString toRaw(const std::pair<E, const char*> (&table)[N], E value) {
    for (const auto& [e, raw] : table) {
        if (e == value) {
            return QString::fromLatin1(raw);
        }
    }
    return {};
}

template <typename E, std::size_t N>
std::optional<E> parse(const std::pair<E, const char*> (&table)[N], QStringView raw) {
    for (const auto& [e, name] : table) {
        if (raw == QLatin1StringView(name)) {
            return e;
        }
    }
    return std::nullopt;
}

}  // namespace halvoro::RawEnum
