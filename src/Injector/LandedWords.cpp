#include "Injector/LandedWords.h"

#include <algorithm>
#include <array>
#include <vector>

namespace halvoro::LandedWords {

namespace {

// The text as typed and as a field may have changed its beginning: without leading spaces
// (fields trim those) and with its first letter capitalised (word processors start a
// sentence so).
std::vector<QString> forms(QStringView text) {
    std::vector<QString> result{comparable(text)};
    QString trimmed = result.front();
    while (trimmed.startsWith(QLatin1Char(' '))) {
        trimmed.remove(0, 1);
    }
    if (!trimmed.isEmpty() && trimmed.size() != result.front().size()) {
        result.push_back(trimmed);
    }
    if (!trimmed.isEmpty() && trimmed.front().isLower() && !trimmed.front().isSurrogate()) {
        trimmed[0] = trimmed.front().toUpper();
        result.push_back(std::move(trimmed));
    }
    return result;
}

bool at(QStringView span, QStringView part, Anchor anchor) {
    return anchor == Anchor::end ? span.endsWith(part) : span.startsWith(part);
}

// Whether the span shows a non-empty beginning of `text` where the dictation would be.
bool beginningOf(QStringView span, QStringView text, Anchor anchor) {
    if (anchor == Anchor::start) {
        return !span.isEmpty() && !text.isEmpty() && span.front() == text.front();
    }
    for (qsizetype k = std::min(text.size() - 1, span.size()); k > 0; --k) {
        if (span.endsWith(text.left(k))) {
            return true;
        }
    }
    return false;
}

// The compared part of the impostor: its end for a span that ends at the caret.
QString impostorPart(const QString& impostor, Anchor anchor) {
    const QString whole = comparable(impostor);
    return anchor == Anchor::end ? whole.right(kImpostorCompared) : whole.left(kImpostorCompared);
}

}  // namespace

QString comparable(QStringView text) {
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    QString result;
    result.reserve(composed.size());
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const char16_t c = composed[i].unicode();
        switch (c) {
            case u'\r':
                if (i + 1 < composed.size() && composed[i + 1] == QLatin1Char('\n')) {
                    break;
                }
                result.append(QLatin1Char('\n'));
                break;
            case u'\u0085':
            case u'\u2028':
            case u'\u2029':
                result.append(QLatin1Char('\n'));
                break;
            case u'\u00A0':
            case u'\u2007':
            case u'\u202F':
                result.append(QLatin1Char(' '));
                break;
            case u'\u2018':
            case u'\u2019':
            case u'\u201B':
                result.append(QLatin1Char('\''));
                break;
            case u'\u201C':
            case u'\u201D':
            case u'\u201F':
                result.append(QLatin1Char('"'));
                break;
            case u'\uFE0E':
            case u'\uFE0F':
            case u'\uFEFF':
                break;
            default:
                result.append(composed[i]);
        }
    }
    return result;
}

Seen compare(QStringView span, QStringView text, const std::optional<QString>& impostor,
             Anchor anchor) {
    const QString field = comparable(span);
    const std::vector<QString> dictated = forms(text);
    const bool textSeen = std::any_of(dictated.begin(), dictated.end(),
                                      [&](const QString& form) { return at(field, form, anchor); });
    const QString other = impostor ? impostorPart(*impostor, anchor) : QString();
    // Our text at the end of a longer impostor is still the impostor: the field shows more
    // of it than our words.
    if (!other.isEmpty() && at(field, other, anchor) &&
        (!textSeen || other.size() > dictated.front().size())) {
        return Seen::impostor;
    }
    if (textSeen) {
        return Seen::text;
    }
    const bool filling =
        std::any_of(dictated.begin(), dictated.end(),
                    [&](const QString& form) { return beginningOf(field, form, anchor); }) ||
        (!other.isEmpty() && beginningOf(field, other, anchor));
    return filling ? Seen::partOfText : Seen::other;
}

std::int64_t spanLength(QStringView text, const std::optional<QString>& impostor) {
    const qsizetype longest =
        std::max(text.size(), impostor ? std::min(impostor->size(), kImpostorCompared) : 0);
    return 2 * static_cast<std::int64_t>(longest);
}

Seen atTheChange(QStringView before, QStringView after, QStringView text,
                 const std::optional<QString>& impostor) {
    const QString b = comparable(before);
    const QString a = comparable(after);
    const qsizetype limit = std::min(a.size(), b.size());
    qsizetype prefix = 0;
    while (prefix < limit && a[prefix] == b[prefix]) {
        ++prefix;
    }
    qsizetype suffix = 0;
    while (suffix < limit - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
        ++suffix;
    }
    // A text covers the change when it sits at an offset no later than the common prefix's
    // end and reaches at least to the common suffix's start.
    const auto covers = [&](const QString& part) {
        if (part.isEmpty() || part.size() > a.size()) {
            return false;
        }
        const qsizetype first = std::max<qsizetype>(0, a.size() - suffix - part.size());
        const qsizetype last = std::min(prefix, a.size() - part.size());
        for (qsizetype i = first; i <= last; ++i) {
            if (QStringView(a).mid(i, part.size()) == part) {
                return true;
            }
        }
        return false;
    };
    const std::vector<QString> dictated = forms(text);
    const bool textSeen = std::any_of(dictated.begin(), dictated.end(), covers);
    const QString other = impostor ? comparable(*impostor) : QString();
    if (!other.isEmpty() && covers(other) &&
        (!textSeen || other.size() > dictated.front().size())) {
        return Seen::impostor;
    }
    return textSeen ? Seen::text : Seen::other;
}

}  // namespace halvoro::LandedWords
