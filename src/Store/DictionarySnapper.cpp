#include "Store/DictionarySnapper.h"

#include <unicode/regex.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <QHash>
#include <algorithm>
#include <bit>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Support/Graphemes.h"
#include "Support/IcuRegex.h"
#include "Support/Text.h"

namespace halvoro::DictionarySnapper {

namespace {

struct SnapTable {
    QHash<QString, QString> canonicalByKey;  // NFC of the lowercased phrase -> canonical
    std::vector<QString> phrases;            // longest first, stable
};

char32_t codePointAt(QStringView text, qsizetype i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    }
    return text[i].unicode();
}

bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Below U+0300 no character joins a cluster with its neighbour, except CR before LF.
qsizetype graphemeCount(QStringView text) {
    const bool separate = std::all_of(text.begin(), text.end(),
                                      [](QChar c) { return c.unicode() < 0x300 && c != u'\r'; });
    return separate ? text.size() : Graphemes::count(text);
}

// ASCII text is its own NFC and lowercases letter by letter, so it needs no ICU call;
// a phrase in lower case already is its own key and is shared rather than copied.
QString keyOf(const QString& phrase) {
    if (!isAscii(phrase)) {
        return Text::nfc(Text::lowercased(phrase));
    }
    const auto isUpper = [](QChar c) { return c.unicode() >= u'A' && c.unicode() <= u'Z'; };
    if (std::none_of(phrase.begin(), phrase.end(), isUpper)) {
        return phrase;
    }
    QString key = phrase;
    for (QChar& c : key) {
        if (isUpper(c)) {
            c = QChar(c.unicode() + 32);
        }
    }
    return key;
}

// Most texts carry no surrounding blanks and are shared as they are. Surrogates are
// never trimmable, so checking the end code units is enough.
QString trimmed(const QString& text) {
    const auto trimmable = [](QChar c) {
        return (c.unicode() <= u' ' || c.unicode() > u'~') && Text::isTrimmable(c.unicode());
    };
    if (!text.isEmpty() && !trimmable(text.front()) && !trimmable(text.back())) {
        return text;
    }
    return Text::trim(text);
}

bool sameText(QStringView a, QStringView b) {
    // ASCII text is its own NFC.
    return isAscii(a) && isAscii(b) ? a == b : Text::canonicallyEqual(a, b);
}

SnapTable buildTable(const std::vector<DictionaryEntry>& entries) {
    SnapTable table;
    table.canonicalByKey.reserve(static_cast<qsizetype>(entries.size()));
    std::vector<QString> phrases;
    std::vector<qsizetype> lengths;
    for (const DictionaryEntry& entry : entries) {
        QString phrase = trimmed(entry.phrase);
        QString canonical = trimmed(entry.canonical);
        // An entry that only changes letter case still takes part.
        if (phrase.isEmpty() || canonical.isEmpty() || sameText(phrase, canonical)) {
            continue;
        }
        // Canonical spellings are never empty, so an empty slot is a new key.
        QString& slot = table.canonicalByKey[keyOf(phrase)];
        if (!slot.isEmpty()) {
            continue;  // the first entry for a key wins
        }
        slot = std::move(canonical);
        lengths.push_back(graphemeCount(phrase));
        phrases.push_back(std::move(phrase));
    }
    std::vector<size_t> order(phrases.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return lengths[a] > lengths[b]; });
    table.phrases.reserve(phrases.size());
    for (size_t i : order) {
        table.phrases.push_back(std::move(phrases[i]));
    }
    return table;
}

// Every ASCII character other than a letter, digit or space gets a backslash, which ICU
// reads as a literal; other characters are literal already.
QString escaped(QStringView phrase) {
    QString out;
    out.reserve(phrase.size() * 2);
    for (QChar c : phrase) {
        const char16_t u = c.unicode();
        const bool plain = u >= 0x80 || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                           (u >= u'0' && u <= u'9') || u == u' ';
        if (!plain) {
            out.append(u'\\');
        }
        out.append(c);
    }
    return out;
}

QString alternative(QStringView phrase) {
    if (isAscii(phrase)) {
        // Lookarounds instead of \b, so that phrases ending or starting with punctuation
        // ("mr.", "e.g.") still match; only an ASCII letter or digit may not touch them.
        return QStringLiteral("(?<![A-Za-z0-9])") + escaped(phrase) +
               QStringLiteral("(?![A-Za-z0-9])");
    }
    return QStringLiteral("\\b") + escaped(phrase) + QStringLiteral("\\b");
}

QString joinedPattern(const std::vector<QString>& phrases) {
    QString joined;
    for (const QString& phrase : phrases) {
        if (!joined.isEmpty()) {
            joined.append(u'|');
        }
        joined.append(alternative(phrase));
    }
    return joined;
}

bool splitsSurrogatePair(QStringView text, qsizetype index) {
    return index > 0 && index < text.size() && text[index].isLowSurrogate() &&
           text[index - 1].isHighSurrogate();
}

void appendFoldedByIcu(std::u16string& out, char32_t c) {
    icu::UnicodeString folded(static_cast<UChar32>(c));
    folded.foldCase();
    out.append(reinterpret_cast<const char16_t*>(folded.getBuffer()),
               static_cast<size_t>(folded.length()));
}

// Full case folding, as ICU's case-insensitive matching compares literal text.
inline void appendFolded(std::u16string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char16_t>(c >= u'A' && c <= u'Z' ? c + 32 : c));
    } else {
        appendFoldedByIcu(out, c);
    }
}

void appendFolded(std::u16string& out, QStringView text) {
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = codePointAt(text, i);
        appendFolded(out, c);
        i += c > 0xFFFF ? 2 : 1;
    }
}

// The scan of the joint pattern (alternatives in `phrases` order, compiled
// case-insensitively), found without trying every alternative at every position.
//
// An alternative can only match where the case-folded text continues with its folded
// phrase: ICU compares literal text case-insensitively by folding both sides. So at each
// position only the alternatives whose folded phrase starts there are tried, in pattern
// order, each with ICU itself, anchored at that position with the whole text visible to
// its lookarounds and word boundaries. The first that matches wins and the scan resumes
// after it, as a left-to-right search with ordered alternation would.
class JointScan {
  public:
    explicit JointScan(const std::vector<QString>& phrases)
        : phrases_(phrases),
          chainHead_(std::bit_ceil(2 * phrases.size()), kNone),
          chainShift_(64 - std::countr_zero(chainHead_.size())),
          startKeys_(phrases.size()),
          chainNext_(phrases.size(), kNone),
          compiled_(phrases.size()) {
        foldedStart_.reserve(phrases.size() + 1);
        ascii_.reserve(phrases.size());
        for (const QString& phrase : phrases) {
            foldedStart_.push_back(foldedPhrases_.size());
            appendFolded(foldedPhrases_, phrase);
            ascii_.push_back(isAscii(phrase));
        }
        foldedStart_.push_back(foldedPhrases_.size());
        // Chained from the last phrase back, so every chain runs in pattern order.
        for (int i = static_cast<int>(phrases.size()) - 1; i >= 0; --i) {
            const std::u16string_view folded = foldedPhrase(i);
            if (folded.empty()) {
                continue;
            }
            const quint64 key =
                folded.size() == 1 ? oneUnitKey(folded[0]) : twoUnitKey(folded[0], folded[1]);
            startKeys_[static_cast<size_t>(i)] = key;
            int& head = chainHead_[slotOf(key)];
            chainNext_[static_cast<size_t>(i)] = head;
            head = i;
        }
    }

    // None when an alternative can't be compiled, as the joint pattern then couldn't be.
    std::optional<std::vector<IcuRegex::Range>> matches(const QString& text) {
        // The folded text, and where each code point's folding starts in it.
        std::u16string foldedText;
        foldedText.reserve(static_cast<size_t>(text.size()));
        std::vector<size_t> foldStart(static_cast<size_t>(text.size()) + 1, 0);
        for (qsizetype i = 0; i < text.size();) {
            const char32_t c = codePointAt(text, i);
            foldStart[static_cast<size_t>(i)] = foldedText.size();
            appendFolded(foldedText, c);
            i += c > 0xFFFF ? 2 : 1;
        }
        const icu::UnicodeString input(false, reinterpret_cast<const char16_t*>(text.utf16()),
                                       static_cast<int32_t>(text.size()));
        std::vector<IcuRegex::Range> found;
        std::vector<int> candidates;
        for (qsizetype pos = 0; pos < text.size();) {
            const size_t f = foldStart[static_cast<size_t>(pos)];
            candidates.clear();
            collect(candidates, oneUnitKey(foldedText[f]));
            const size_t oneUnitCount = candidates.size();
            if (f + 1 < foldedText.size()) {
                collect(candidates, twoUnitKey(foldedText[f], foldedText[f + 1]));
            }
            if (oneUnitCount > 0 && oneUnitCount < candidates.size()) {
                std::sort(candidates.begin(), candidates.end());  // each chain is sorted
            }
            qsizetype matchEnd = -1;
            for (int index : candidates) {
                const std::u16string_view phrase = foldedPhrase(index);
                if (foldedText.compare(f, phrase.size(), phrase) != 0) {
                    continue;
                }
                matchEnd = ascii_[static_cast<size_t>(index)]
                               ? asciiMatchAt(phrase.size(), text, pos)
                               : matchAt(index, input, pos);
                if (matchEnd == kUncompilable) {
                    return std::nullopt;
                }
                if (matchEnd > pos) {
                    break;
                }
            }
            if (matchEnd > pos) {
                found.push_back({pos, matchEnd - pos});
                pos = matchEnd;
            } else {
                pos += codePointAt(text, pos) > 0xFFFF ? 2 : 1;
            }
        }
        return found;
    }

  private:
    static constexpr qsizetype kUncompilable = -2;

    // "(?<![A-Za-z0-9])phrase(?![A-Za-z0-9])" at `pos`, evaluated directly: the class
    // under case-insensitive matching (its case closure, as ICU builds it) may not touch
    // either end, and the literal matches when the folded text from `pos` runs through
    // the folded phrase and ends on a character boundary (the caller has checked that the
    // folded text continues with the folded phrase).
    static qsizetype asciiMatchAt(size_t foldedLength, QStringView text, qsizetype pos) {
        const icu::UnicodeSet& guard = asciiGuard();
        if (pos > 0) {
            qsizetype before = pos - 1;
            if (text[before].isLowSurrogate() && before > 0 && text[before - 1].isHighSurrogate()) {
                --before;
            }
            if (guard.contains(static_cast<UChar32>(codePointAt(text, before)))) {
                return -1;
            }
        }
        size_t consumed = 0;
        qsizetype end = pos;
        std::u16string scratch;
        while (consumed < foldedLength && end < text.size()) {
            const char32_t c = codePointAt(text, end);
            scratch.clear();
            appendFolded(scratch, c);
            consumed += scratch.size();
            end += c > 0xFFFF ? 2 : 1;
        }
        if (consumed != foldedLength) {
            return -1;  // ends inside one character's folding
        }
        if (end < text.size() && guard.contains(static_cast<UChar32>(codePointAt(text, end)))) {
            return -1;
        }
        return end;
    }

    static const icu::UnicodeSet& asciiGuard() {
        static const icu::UnicodeSet guard = [] {
            UErrorCode status = U_ZERO_ERROR;
            icu::UnicodeSet set(icu::UnicodeString(u"[A-Za-z0-9]"), status);
            set.closeOver(USET_CASE_INSENSITIVE);
            set.removeAllStrings();
            set.freeze();
            return set;
        }();
        return guard;
    }

    // Phrases are indexed by their folded start: the first two units, or the only one.
    static quint64 oneUnitKey(char16_t a) { return (quint64{1} << 32) | a; }
    static quint64 twoUnitKey(char16_t a, char16_t b) { return (quint64{a} << 16) | b; }

    size_t slotOf(quint64 key) const {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> chainShift_);
    }

    void collect(std::vector<int>& out, quint64 key) const {
        for (int i = chainHead_[slotOf(key)]; i != kNone; i = chainNext_[static_cast<size_t>(i)]) {
            if (startKeys_[static_cast<size_t>(i)] == key) {
                out.push_back(i);
            }
        }
    }

    std::u16string_view foldedPhrase(int index) const {
        const size_t start = foldedStart_[static_cast<size_t>(index)];
        return std::u16string_view(foldedPhrases_)
            .substr(start, foldedStart_[static_cast<size_t>(index) + 1] - start);
    }

    // End of alternative `index` matched at `pos`, or -1.
    qsizetype matchAt(int index, const icu::UnicodeString& input, qsizetype pos) {
        auto& matcher = compiled_[static_cast<size_t>(index)];
        UErrorCode status = U_ZERO_ERROR;
        if (!matcher) {
            UParseError parseError{};
            const QString pattern = alternative(phrases_[static_cast<size_t>(index)]);
            const icu::UnicodeString source(false,
                                            reinterpret_cast<const char16_t*>(pattern.utf16()),
                                            static_cast<int32_t>(pattern.size()));
            std::unique_ptr<icu::RegexPattern> compiled(
                icu::RegexPattern::compile(source, UREGEX_CASE_INSENSITIVE, parseError, status));
            if (U_FAILURE(status)) {
                return kUncompilable;
            }
            matcher = std::make_unique<Compiled>();
            matcher->pattern = std::move(compiled);
            matcher->matcher.reset(matcher->pattern->matcher(status));
            if (U_FAILURE(status)) {
                return -1;
            }
        }
        icu::RegexMatcher& m = *matcher->matcher;
        m.reset(input);
        m.useTransparentBounds(true);
        m.useAnchoringBounds(false);
        m.region(static_cast<int32_t>(pos), input.length(), status);
        if (U_FAILURE(status) || !m.lookingAt(status) || U_FAILURE(status)) {
            return -1;
        }
        const int32_t end = m.end(status);
        return U_FAILURE(status) ? -1 : end;
    }

    struct Compiled {
        std::unique_ptr<icu::RegexPattern> pattern;
        std::unique_ptr<icu::RegexMatcher> matcher;
    };

    const std::vector<QString>& phrases_;
    std::u16string foldedPhrases_;     // every phrase's folding, back to back
    std::vector<size_t> foldedStart_;  // phrase i's folding runs to foldedStart_[i + 1]
    std::vector<bool> ascii_;
    // A hash of the phrases by start key, chained through the phrase indices.
    static constexpr int kNone = -1;
    std::vector<int> chainHead_;  // first phrase of each slot's chain
    int chainShift_;
    std::vector<quint64> startKeys_;
    std::vector<int> chainNext_;  // next phrase in the same slot's chain
    std::vector<std::unique_ptr<Compiled>> compiled_;
};

}  // namespace

QString pattern(const std::vector<DictionaryEntry>& entries) {
    return joinedPattern(buildTable(entries).phrases);
}

QString snap(const QString& text, const std::vector<DictionaryEntry>& entries) {
    if (text.isEmpty()) {
        return text;
    }
    const SnapTable table = buildTable(entries);
    if (table.phrases.empty()) {
        return text;
    }
    JointScan scan(table.phrases);
    // Matches don't overlap and come left to right, so copying forward lands every
    // replacement on its own characters.
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    const auto matches = scan.matches(text);
    if (!matches) {
        return text;
    }
    for (const IcuRegex::Range& match : *matches) {
        const qsizetype start = match.start;
        const qsizetype end = start + match.length;
        if (start < copied || end > text.size() || splitsSurrogatePair(text, start) ||
            splitsSurrogatePair(text, end)) {
            continue;
        }
        const auto found = table.canonicalByKey.constFind(keyOf(text.sliced(start, end - start)));
        // The engine's case-insensitive match and lowercasing disagree for a few
        // characters; such a match stays as it is.
        if (found == table.canonicalByKey.constEnd()) {
            continue;
        }
        result.append(QStringView(text).sliced(copied, start - copied));
        result.append(*found);
        copied = end;
    }
    result.append(QStringView(text).sliced(copied));
    return result;
}

}  // namespace halvoro::DictionarySnapper
