/*
 * Gives the app's own Unicode text rules: trimming by code point, NFC-based canonical comparison,
 * affix tests that respect grapheme clusters, and root-locale lowercasing. ICU does the
 * normalisation and case mapping. QString and ICU both use UTF-16, so the text crosses between
 * them without any conversion.
 */
#include "Support/Text.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "Support/Graphemes.h"

namespace halvoro::Text {

namespace {

// This read-only alias points at the view's UTF-16 data without copying it, so the view has to
// outlive the returned string.
icu::UnicodeString alias(QStringView text) {
    return icu::UnicodeString(false, reinterpret_cast<const char16_t*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString toQString(const icu::UnicodeString& s) {
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

// A valid surrogate pair becomes one code point. A lone surrogate comes back as its own code unit.
char32_t codePointAt(QStringView text, qsizetype i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    }
    return text[i].unicode();
}

}  // namespace

bool isTrimmable(char32_t c) {
    // Tab through carriage return, and NEL. Category Z adds the space, line and paragraph
    // separators, such as U+00A0 and U+2028.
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
        // Code points above 0xFFFF take two UTF-16 units.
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
    // Text that is already NFC is returned unchanged, which skips building a normalised copy.
    if (normalizer->isNormalized(source, status) && U_SUCCESS(status)) {
        return text.toString();
    }
    // The status is reset because a failure left over from isNormalized would make normalize do
    // nothing.
    status = U_ZERO_ERROR;
    const icu::UnicodeString normalized = normalizer->normalize(source, status);
    // On any ICU failure the input comes back unchanged.
    return U_FAILURE(status) ? text.toString() : toQString(normalized);
}

bool canonicallyEqual(QStringView a, QStringView b) {
    // Identical strings skip normalisation.
    return a == b || nfc(a) == nfc(b);
}

// Both sides are normalised once: a run of whole clusters at either end of a normalised
// text is itself normalised, so the test is plain equality at a cluster boundary.
bool hasCanonicalPrefix(QStringView text, QStringView affix) {
    if (affix.isEmpty()) {
        return true;
    }
    const QString normalized = nfc(text);
    const QString target = nfc(affix);
    return normalized.startsWith(target) && Graphemes::isBoundary(normalized, target.size());
}

bool hasCanonicalSuffix(QStringView text, QStringView affix) {
    if (affix.isEmpty()) {
        return true;
    }
    const QString normalized = nfc(text);
    const QString target = nfc(affix);
    // The boundary is checked where the suffix begins.
    return normalized.endsWith(target) &&
           Graphemes::isBoundary(normalized, normalized.size() - target.size());
}

QString lowercased(QStringView text) {
    icu::UnicodeString s = alias(text);
    // The root locale applies no language-specific rules, so "I" always becomes "i", even for
    // Turkish text.
    s.toLower(icu::Locale::getRoot());
    return toQString(s);
}

}  // namespace halvoro::Text
