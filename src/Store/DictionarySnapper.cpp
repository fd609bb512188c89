#include "Store/DictionarySnapper.h"

#include <QHash>
#include <algorithm>

#include "Support/Graphemes.h"
#include "Support/IcuRegex.h"
#include "Support/Text.h"

namespace halvoro::DictionarySnapper {

namespace {

struct SnapTable {
    QHash<QString, QString> canonicalByKey;  // NFC of the lowercased phrase -> canonical
    std::vector<QString> phrases;            // longest first, stable
};

QString keyOf(QStringView phrase) {
    return Text::nfc(Text::lowercased(phrase));
}

SnapTable buildTable(const std::vector<DictionaryEntry>& entries) {
    SnapTable table;
    for (const DictionaryEntry& entry : entries) {
        QString phrase = Text::trim(entry.phrase);
        QString canonical = Text::trim(entry.canonical);
        // An entry that only changes letter case still takes part.
        if (phrase.isEmpty() || canonical.isEmpty() || Text::canonicallyEqual(phrase, canonical)) {
            continue;
        }
        QString key = keyOf(phrase);
        if (table.canonicalByKey.contains(key)) {
            continue;  // the first entry for a key wins
        }
        table.canonicalByKey.insert(std::move(key), std::move(canonical));
        table.phrases.push_back(std::move(phrase));
    }
    std::vector<std::pair<qsizetype, QString>> byLength;
    byLength.reserve(table.phrases.size());
    for (QString& phrase : table.phrases) {
        byLength.emplace_back(Graphemes::count(phrase), std::move(phrase));
    }
    std::stable_sort(byLength.begin(), byLength.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    table.phrases.clear();
    for (auto& [length, phrase] : byLength) {
        table.phrases.push_back(std::move(phrase));
    }
    return table;
}

bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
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
    const auto regex = IcuRegex::compile(joinedPattern(table.phrases), IcuRegex::caseInsensitive);
    if (!regex) {
        return text;
    }
    const std::vector<IcuRegex::Match> matches = regex->matches(text);
    if (matches.empty()) {
        return text;
    }
    // Matches don't overlap and come left to right, so copying forward lands every
    // replacement on its own characters.
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    for (const IcuRegex::Match& match : matches) {
        const qsizetype start = match.whole.start;
        const qsizetype end = start + match.whole.length;
        if (start < copied || end > text.size() || splitsSurrogatePair(text, start) ||
            splitsSurrogatePair(text, end)) {
            continue;
        }
        const QStringView matched = QStringView(text).sliced(start, end - start);
        const auto found = table.canonicalByKey.constFind(keyOf(matched));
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
