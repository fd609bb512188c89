/*
 * Computes a token-level diff between an original and a corrected text, and writes and reads it as
 * JSON. tokenize splits text into grapheme clusters: each whitespace or CJK cluster is a token of
 * its own, and the clusters between them are joined into words. compute fills a
 * longest-common-subsequence table over the NFC forms of those tokens and walks it from the front,
 * merging neighbouring spans that have the same op. jsonString builds the JSON text by hand and
 * fails on unpaired surrogates, while fromJson rejects any document whose shape does not match.
 */
#include "CorrectionCapture/CorrectionDiff.h"

#include <unicode/uchar.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include "Support/Graphemes.h"
#include "Support/RawEnum.h"
#include "Support/Text.h"

namespace halvoro {

namespace {

constexpr std::pair<CorrectionDiff::Op, const char*> kOps[] = {
    {CorrectionDiff::Op::equal, "equal"},
    {CorrectionDiff::Op::insert, "insert"},
    {CorrectionDiff::Op::delete_, "delete"},
};

// The four blocks are CJK Symbols and Punctuation, Extension A, Unified Ideographs and
// Compatibility Ideographs; kana and Hangul fall outside them and are joined into words.
bool isCJKScalar(char32_t c) {
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

// Only the first scalar of the cluster is checked. For an empty cluster value(0) yields 0, which
// is not whitespace.
bool isWhitespaceCluster(const QString& cluster) {
    return u_isUWhiteSpace(static_cast<UChar32>(cluster.toUcs4().value(0))) != 0;
}

// A cluster counts as CJK if any of its scalars is CJK, so an ideograph carrying a combining mark
// stays one CJK token.
bool isCJKCluster(const QString& cluster) {
    for (char32_t c : cluster.toUcs4()) {
        if (isCJKScalar(c)) {
            return true;
        }
    }
    return false;
}

void appendEscaped(QString& out, const QString& text) {
    for (QChar ch : text) {
        switch (ch.unicode()) {
            case '"':
                out += u"\\\"";
                break;
            case '\\':
                out += u"\\\\";
                break;
            case '\b':
                out += u"\\b";
                break;
            case '\f':
                out += u"\\f";
                break;
            case '\n':
                out += u"\\n";
                break;
            case '\r':
                out += u"\\r";
                break;
            case '\t':
                out += u"\\t";
                break;
            default:
                if (ch.unicode() < 0x20) {
                    out += QString("\\u%1").arg(ch.unicode(), 4, 16, QChar('0'));
                } else {
                    out += ch;
                }
        }
    }
}

// A high surrogate followed by a low one is a pair, and both are skipped. Any other surrogate,
// such as a high one at the end or a low one with no high before it, is unpaired.
bool hasUnpairedSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            return true;
        }
    }
    return false;
}

}  // namespace

QString toRaw(CorrectionDiff::Op op) {
    return RawEnum::toRaw(kOps, op);
}

std::optional<CorrectionDiff::Op> parseCorrectionDiffOp(QStringView raw) {
    return RawEnum::parse(kOps, raw);
}

std::vector<QString> CorrectionDiff::tokenize(QStringView text) {
    std::vector<QString> tokens;
    QString word;
    for (QString& cluster : Graphemes::split(text)) {
        if (isWhitespaceCluster(cluster) || isCJKCluster(cluster)) {
            if (!word.isEmpty()) {
                tokens.push_back(std::exchange(word, {}));
            }
            tokens.push_back(std::move(cluster));
        } else {
            word += cluster;
        }
    }
    if (!word.isEmpty()) {
        tokens.push_back(std::move(word));
    }
    return tokens;
}

// Equals the cell count of compute's table, (n+1)·(m+1); for example 3 and 4 tokens give 20.
std::size_t CorrectionDiff::tableSize(QStringView original, QStringView corrected) {
    return (tokenize(original).size() + 1) * (tokenize(corrected).size() + 1);
}

CorrectionDiff CorrectionDiff::compute(QStringView original, QStringView corrected) {
    const std::vector<QString> a = tokenize(original);
    const std::vector<QString> b = tokenize(corrected);
    const std::size_t n = a.size();
    const std::size_t m = b.size();

    // Tokens compare by canonical equivalence: compare their NFC forms.
    std::vector<QString> na;
    std::vector<QString> nb;
    na.reserve(n);
    nb.reserve(m);
    for (const QString& t : a) {
        na.push_back(Text::nfc(t));
    }
    for (const QString& t : b) {
        nb.push_back(Text::nfc(t));
    }

    const std::size_t width = m + 1;
    // at(i, j) holds the length of the longest common subsequence of a[i..] and b[j..]. Row n and
    // column m stay 0 for the empty suffixes, and filling from the end backwards means at(i+1, ·)
    // and at(i, j+1) are ready when needed.
    std::vector<std::uint32_t> table((n + 1) * width, 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return table[i * width + j]; };
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            at(i, j) = na[i] == nb[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        }
    }

    CorrectionDiff diff{{}, QString::fromLatin1(algorithmIdentifier)};
    // A span with the same op as the last one is merged into it, so deleting the three tokens "a",
    // " ", "b" yields one delete span "a b".
    auto push = [&diff](Op op, const QString& text) {
        if (!diff.spans.empty() && diff.spans.back().op == op) {
            diff.spans.back().text += text;
        } else {
            diff.spans.push_back({op, text});
        }
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n && j < m) {
        if (na[i] == nb[j]) {
            // Equal spans keep the original's spelling, even where the corrected token differs
            // from it only by normalization.
            push(Op::equal, a[i]);
            ++i;
            ++j;
        } else if (at(i + 1, j) < at(i, j + 1)) {
            push(Op::insert, b[j++]);
        } else {
            push(Op::delete_, a[i++]);
        }
    }
    // Once one side runs out, whatever is left on the other side is all deletes or all inserts.
    for (; i < n; ++i) {
        push(Op::delete_, a[i]);
    }
    for (; j < m; ++j) {
        push(Op::insert, b[j]);
    }
    return diff;
}

// The key order is fixed: algorithm first, then each span with op before text.
Result<QString> CorrectionDiff::jsonString(const CorrectionDiff& diff) {
    if (hasUnpairedSurrogate(diff.algorithm)) {
        return failure(ZemError::Code::unexpected, "",
                       "algorithm name has no UTF-8 form (unpaired surrogate)");
    }
    QString out = QStringLiteral("{\"algorithm\":\"");
    appendEscaped(out, diff.algorithm);
    out += u"\",\"spans\":[";
    bool first = true;
    for (const Span& span : diff.spans) {
        if (hasUnpairedSurrogate(span.text)) {
            return failure(ZemError::Code::unexpected, "",
                           "span text has no UTF-8 form (unpaired surrogate)");
        }
        out += first ? QStringLiteral("{\"op\":\"") : QStringLiteral(",{\"op\":\"");
        first = false;
        out += toRaw(span.op);
        out += u"\",\"text\":\"";
        appendEscaped(out, span.text);
        out += u"\"}";
    }
    out += u"]}";
    return out;
}

// Returns none on a parse error, a missing or mistyped field, or an unknown op; extra keys are
// ignored.
std::optional<CorrectionDiff> CorrectionDiff::fromJson(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    if (!root.value("algorithm").isString() || !root.value("spans").isArray()) {
        return std::nullopt;
    }
    CorrectionDiff diff{{}, root.value("algorithm").toString()};
    for (const QJsonValue& value : root.value("spans").toArray()) {
        // toObject gives an empty object for a non-object value, so the span can be read before
        // the isObject check below.
        const QJsonObject span = value.toObject();
        const auto op = parseCorrectionDiffOp(span.value("op").toString());
        if (!value.isObject() || !op || !span.value("text").isString()) {
            return std::nullopt;
        }
        diff.spans.push_back({*op, span.value("text").toString()});
    }
    return diff;
}

}  // namespace halvoro
