#include "Support/Text.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "Support/Graphemes.h"

namespace halvoro::Text {

namespace {

icu::UnicodeString alias(QStringView text) {
    return icu::UnicodeString(false, reinterpret_cast<const char16_t*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString toQString(const icu::UnicodeString& s) {
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

char32_t codePointAt(QStringView text, qsizetype i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    }
    return text[i].unicode();
}

}  // namespace

bool isTrimmable(char32_t c) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85) {
        return true;
    }
    const auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
    return (mask & U_GC_Z_MASK) != 0;
}

QString trim(QStringView text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end) {
        const char32_t c = codePointAt(text, start);
        if (!isTrimmable(c)) {
            break;
        }
        start += c > 0xFFFF ? 2 : 1;
    }
    while (end > start) {
        qsizetype i = end - 1;
        if (text[i].isLowSurrogate() && i > start && text[i - 1].isHighSurrogate()) {
            --i;
        }
        if (!isTrimmable(codePointAt(text, i))) {
            break;
        }
        end = i;
    }
    return text.sliced(start, end - start).toString();
}

bool isBlank(QStringView text) {
    return trim(text).isEmpty();
}

QString nfc(QStringView text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        return text.toString();
    }
    const icu::UnicodeString source = alias(text);
    if (normalizer->isNormalized(source, status) && U_SUCCESS(status)) {
        return text.toString();
    }
    status = U_ZERO_ERROR;
    const icu::UnicodeString normalized = normalizer->normalize(source, status);
    return U_FAILURE(status) ? text.toString() : toQString(normalized);
}

bool canonicallyEqual(QStringView a, QStringView b) {
    return a == b || nfc(a) == nfc(b);
}

namespace {

// Canonically equivalent texts differ in length by a bounded factor (composition and
// decomposition never expand or shrink a text by more than a few units per cluster).
constexpr qsizetype kMaxExpansion = 4;

}  // namespace

bool hasCanonicalPrefix(QStringView text, QStringView affix) {
    if (affix.isEmpty()) {
        return true;
    }
    const QString target = nfc(affix);
    const qsizetype limit = kMaxExpansion * affix.size() + kMaxExpansion;
    for (qsizetype b : Graphemes::boundaries(text)) {
        if (b == 0) {
            continue;
        }
        if (b > limit) {
            break;
        }
        if (nfc(text.first(b)) == target) {
            return true;
        }
    }
    return false;
}

bool hasCanonicalSuffix(QStringView text, QStringView affix) {
    if (affix.isEmpty()) {
        return true;
    }
    const QString target = nfc(affix);
    const qsizetype limit = kMaxExpansion * affix.size() + kMaxExpansion;
    const auto bounds = Graphemes::boundaries(text);
    for (auto it = bounds.rbegin(); it != bounds.rend(); ++it) {
        const qsizetype length = text.size() - *it;
        if (length == 0) {
            continue;
        }
        if (length > limit) {
            break;
        }
        if (nfc(text.last(length)) == target) {
            return true;
        }
    }
    return false;
}

QString lowercased(QStringView text) {
    icu::UnicodeString s = alias(text);
    s.toLower(icu::Locale::getRoot());
    return toQString(s);
}

}  // namespace halvoro::Text
