/*
 * Builds the short texts of a history row from raw values: an elapsed-time bucket, an app name
 * taken from a bundle identifier, and a language label. Case handling goes through ICU with the
 * root locale, so the results do not depend on the user's locale.
 */
#include "Support/HistoryFormat.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <QStringList>
#include <limits>

#include "Support/Graphemes.h"
#include "Support/SupportedLanguages.h"

namespace halvoro::HistoryFormat {

namespace {

// Full, locale-independent upper-casing ("ß" becomes "SS").
QString upperCased(QStringView text) {
    // Converts the UTF-16 text into an ICU string and back again. Full upper-casing may change the
    // length, as "ß" becoming "SS" shows.
    icu::UnicodeString s(reinterpret_cast<const char16_t*>(text.utf16()),
                         static_cast<int32_t>(text.size()));
    s.toUpper(icu::Locale::getRoot());
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

// Upper case: a cased character that upper-casing leaves unchanged.
bool hasUpperCase(QStringView text) {
    for (qsizetype i = 0; i < text.size();) {
        // Steps over a valid surrogate pair as one character; a lone surrogate is examined on its
        // own.
        const qsizetype width =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QStringView character = text.sliced(i, width);
        const auto cp = static_cast<UChar32>(character.toUcs4().value(0));
        // "A" counts, while "a" does not, because upper-casing changes it; digits are not cased,
        // so "app2" holds no upper-case letter.
        if (u_hasBinaryProperty(cp, UCHAR_CASED) && upperCased(character) == character) {
            return true;
        }
        i += width;
    }
    return false;
}

}  // namespace

QString relativeTime(std::int64_t createdAt, std::int64_t now) {
    std::int64_t d = 0;
    // A difference that overflows is clamped to the int64 limits. A far-future createdAt, like any
    // negative difference, then gives "just now".
    if (__builtin_sub_overflow(now, createdAt, &d)) {
        d = now < createdAt ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
    }
    // Each bucket uses integer division: 7200 s gives "2 hr ago", 100000 s gives "Yesterday", and
    // 1209600 s gives "2 weeks ago".
    if (d < 60) {
        return QStringLiteral("just now");
    }
    if (d < 3600) {
        return QString::number(d / 60) + QStringLiteral(" min ago");
    }
    if (d < 86400) {
        return QString::number(d / 3600) + QStringLiteral(" hr ago");
    }
    if (d < 172800) {
        return QStringLiteral("Yesterday");
    }
    if (d < 604800) {
        return QString::number(d / 86400) + QStringLiteral(" days ago");
    }
    if (d < 2592000) {
        return QString::number(d / 604800) + QStringLiteral(" weeks ago");
    }
    return QString::number(d / 2592000) + QStringLiteral(" months ago");
}

QString appName(const std::optional<QString>& bundleIdentifier) {
    if (!bundleIdentifier || bundleIdentifier->isEmpty()) {
        return QStringLiteral("Unknown app");
    }
    // "com.example.notes" gives "notes" and then "Notes". An identifier made only of dots splits
    // into nothing, so the whole string is used.
    const QStringList pieces = bundleIdentifier->split(u'.', Qt::SkipEmptyParts);
    const QString last = pieces.isEmpty() ? *bundleIdentifier : pieces.last();
    if (hasUpperCase(last)) {
        return last;
    }
    // Only the text up to the second boundary is upper-cased. With fewer than two boundaries the
    // whole piece is upper-cased.
    const std::vector<qsizetype> bounds = Graphemes::boundaries(last);
    const qsizetype firstEnd = bounds.size() > 1 ? bounds[1] : last.size();
    return upperCased(QStringView(last).first(firstEnd)) + last.sliced(firstEnd);
}

QString languageName(const std::optional<QString>& code) {
    if (!code || code->isEmpty()) {
        return QStringLiteral("\u2014");
    }
    if (const auto language = SupportedLanguages::language(*code)) {
        return language->nativeName;
    }
    // A code missing from the catalogue is shown upper-cased, for example "xx" becomes "XX".
    return upperCased(*code);
}

}  // namespace halvoro::HistoryFormat
