/*
 * Turns typed language hints into a list of codes, and joins a list of codes back into text.
 */
#include "Support/LanguageHints.h"

#include <QSet>

#include "Support/Text.h"

namespace halvoro::LanguageHints {

const QStringList& defaultHints() {
    static const QStringList hints{"zh", "en"};
    return hints;
}

QStringList parse(QStringView text) {
    QStringList kept;
    QSet<QString> seen;
    // Empty pieces, such as the one between doubled commas, are dropped. Lower-casing happens
    // before the seen check, so "EN" and "en" count as one.
    auto keep = [&](qsizetype start, qsizetype end) {
        if (end <= start) {
            return;
        }
        const QString piece = Text::lowercased(text.sliced(start, end - start));
        if (!piece.isEmpty() && !seen.contains(piece)) {
            seen.insert(piece);
            kept.append(piece);
        }
    };
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        // A surrogate pair is read as one code point, so a separator outside the BMP is tested
        // whole and start skips both of its units.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        if (c == u',' || Text::isTrimmable(c)) {
            keep(start, i);
            start = i + width;
        }
        i += width;
    }
    // Keeps the piece after the last separator. "zh,EN,,zh" gives ["zh", "en"].
    keep(start, text.size());
    return kept;
}

QString format(const QStringList& codes) {
    return codes.join(QStringLiteral(", "));
}

}  // namespace halvoro::LanguageHints
