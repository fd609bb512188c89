#pragma once

#include <QStringList>
#include <QStringView>

namespace halvoro::LanguageHints {

// Chinese first, then English; also the default of the stored hints.
const QStringList& defaultHints();

// Splits typed hints at commas and white space, lower-cases each piece and keeps the
// first occurrence of each, in input order. Codes are not validated.
QStringList parse(QStringView text);

// The codes joined with ", ".
QString format(const QStringList& codes);

}  // namespace halvoro::LanguageHints
