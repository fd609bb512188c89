/*
 * Splits the address at at signs and skips empty pieces. For example "jo@host" gives initials "JO"
 * and name "jo", while "@@", "" or no address gives "?" and no name.
 */
#include "App/MainWindow/AccountIdentity.h"

#include <QStringList>

#include "Support/Graphemes.h"

namespace halvoro {

AccountIdentity AccountIdentity::from(const std::optional<QString>& email) {
    if (!email) {
        return {QStringLiteral("?"), std::nullopt};
    }
    const QStringList pieces = email->split(QLatin1Char('@'), Qt::SkipEmptyParts);
    if (pieces.isEmpty()) {
        return {QStringLiteral("?"), std::nullopt};
    }
    const QString& first = pieces.first();
    return {Graphemes::prefix(first, 2).toUpper(), first};
}

}  // namespace halvoro
