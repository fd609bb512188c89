/*
 * Proposes a dictionary term from a correction by diffing the typed text against its edit and
 * accepting only one contiguous replacement. Between the first and last changed spans, only blank
 * kept text may appear, and every deletion must come before any insertion. The deleted side
 * becomes the phrase and the inserted side the canonical spelling. Both are trimmed at the ends of
 * whitespace and the listed punctuation, then checked for length and for a letter, and compared
 * against the existing dictionary by lowercased NFC.
 */
#include "CorrectionCapture/DictionarySuggester.h"

#include <unicode/uchar.h>
#include <QList>

#include <algorithm>

#include "CorrectionCapture/CorrectionDiff.h"
#include "Support/Graphemes.h"
#include "Support/Text.h"

namespace halvoro::DictionarySuggester {

namespace {

using Op = CorrectionDiff::Op;

constexpr char32_t kPunctuation[] = {
    0x002E, 0x002C, 0x003B, 0x003A, 0x0021, 0x003F, 0x2026, 0x0022, 0x0027, 0x201C,
    0x201D, 0x2018, 0x2019, 0x0028, 0x0029, 0x005B, 0x005D, 0x007B, 0x007D, 0x300C,
    0x300D, 0x300E, 0x300F, 0x3002, 0xFF0C, 0x3001, 0xFF1B, 0xFF1A, 0xFF01, 0xFF1F,
};

// Trims by code point rather than by UTF-16 unit, so a surrogate pair is never split; text made
// only of trim characters gives an empty string.
QString trimmed(const QString& text) {
    const QList<uint> scalars = text.toUcs4();
    qsizetype start = 0;
    qsizetype end = scalars.size();
    while (start < end && isTrimCharacter(scalars[start])) {
        ++start;
    }
    while (end > start && isTrimCharacter(scalars[end - 1])) {
        --end;
    }
    const QList<uint> kept = scalars.mid(start, end - start);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size());
}

bool hasLetter(const QString& text) {
    // Only the first code point of each grapheme cluster is tested, so a letter carrying combining
    // marks still counts as a letter.
    for (const QString& cluster : Graphemes::split(text)) {
        if (u_hasBinaryProperty(static_cast<UChar32>(cluster.toUcs4().value(0)),
                                UCHAR_ALPHABETIC)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool isTrimCharacter(char32_t c) {
    return Text::isTrimmable(c) ||
           std::find(std::begin(kPunctuation), std::end(kPunctuation), c) != std::end(kPunctuation);
}

std::optional<SuggestedTerm> suggest(const QString& original, const QString& corrected,
                                     const std::vector<DictionaryEntry>& existing) {
    const std::vector<CorrectionDiff::Span> spans =
        CorrectionDiff::compute(original, corrected).spans;
    const auto has = [&](Op op) {
        return std::any_of(spans.begin(), spans.end(), [op](const auto& s) { return s.op == op; });
    };
    // A pure insertion or a pure deletion has no replaced wording to offer as a phrase.
    if (!has(Op::delete_) || !has(Op::insert)) {
        return std::nullopt;
    }
    auto first =
        std::find_if(spans.begin(), spans.end(), [](const auto& s) { return s.op != Op::equal; });
    // base() turns the reverse match into an end bound just past the last changed span; both
    // searches find a span because the check above passed.
    auto last = std::find_if(spans.rbegin(), spans.rend(), [](const auto& s) {
                    return s.op != Op::equal;
                }).base();

    QString phrase;
    QString canonical;
    bool seenInsert = false;
    for (auto it = first; it != last; ++it) {
        switch (it->op) {
            case Op::equal:
                if (!Text::isBlank(it->text)) {
                    return std::nullopt;
                }
                // Blank kept text goes to both sides, so a multi-word phrase keeps its spacing.
                phrase += it->text;
                canonical += it->text;
                break;
            case Op::delete_:
                // A deletion after an insertion means a second replacement; for example, spans
                // delete A, insert B, equal " ", delete C, insert D are rejected when C is
                // reached.
                if (seenInsert) {
                    return std::nullopt;
                }
                phrase += it->text;
                break;
            case Op::insert:
                seenInsert = true;
                canonical += it->text;
                break;
        }
    }
    phrase = trimmed(phrase);
    canonical = trimmed(canonical);
    // Empty sides after trimming, or a replacement that Text::canonicallyEqual treats as the same
    // text, give no term.
    if (phrase.isEmpty() || canonical.isEmpty() || Text::canonicallyEqual(phrase, canonical)) {
        return std::nullopt;
    }
    if (Graphemes::count(phrase) > maxLength || Graphemes::count(canonical) > maxLength) {
        return std::nullopt;
    }
    if (!hasLetter(phrase) || !hasLetter(canonical)) {
        return std::nullopt;
    }
    // Because the keys are lowercased, a phrase that differs from an existing entry only in case
    // is not suggested again.
    const QString key = Text::nfc(Text::lowercased(phrase));
    for (const DictionaryEntry& entry : existing) {
        if (Text::nfc(Text::lowercased(entry.phrase)) == key) {
            return std::nullopt;
        }
    }
    return SuggestedTerm{phrase, canonical};
}

}  // namespace halvoro::DictionarySuggester
