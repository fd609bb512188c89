#include "AnswerPanel/ParagraphCuts.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

#include "Support/Graphemes.h"

namespace halvoro::ParagraphCuts {

namespace {

// Beyond the limit, how much text the break rules may look at: what follows a position
// decides whether a line may break there.
constexpr qsizetype kLookahead = 64;

struct Cuts {
    std::vector<qsizetype> inserted;  // a separator goes before each of these positions
    std::vector<qsizetype> replaced;  // spaces that become separators
};

// The end of a piece of `paragraph` that starts at `from` and may be `limit` long.
qsizetype pieceEnd(QStringView paragraph, qsizetype from, qsizetype limit) {
    const QStringView window =
        paragraph.mid(from, std::min(paragraph.size() - from, limit + kLookahead));
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, window);
    lines.setPosition(limit + 1);
    if (const qsizetype at = lines.toPreviousBoundary(); at > 0) {
        return from + at;
    }
    if (const qsizetype at = Graphemes::prefixWithinUTF16Units(window, limit).size(); at > 0) {
        return from + at;
    }
    // One cluster longer than the limit (a letter under thousands of marks).
    qsizetype at = from + limit;
    if (paragraph[at - 1].isHighSurrogate() && paragraph[at].isLowSurrogate()) {
        --at;
    }
    return at;
}

void cutParagraph(QStringView text, qsizetype start, qsizetype end, qsizetype limit, Cuts& cuts) {
    const QStringView paragraph = text.mid(start, end - start);
    qsizetype from = 0;
    while (paragraph.size() - from > limit) {
        const qsizetype at = pieceEnd(paragraph, from, limit);
        if (paragraph[at - 1] == u' ') {
            cuts.replaced.push_back(start + at - 1);
        } else {
            cuts.inserted.push_back(start + at);
        }
        from = at;
    }
}

bool endsParagraph(QChar c) {
    return c == u'\n' || c == QChar::ParagraphSeparator;
}

}  // namespace

AttributedText cut(AttributedText text, qsizetype limit) {
    return cutAndList(std::move(text), limit).text;
}

CutText cutAndList(AttributedText text, qsizetype limit) {
    limit = std::max<qsizetype>(limit, 2);  // room for a surrogate pair
    const QStringView source(text.text);
    Cuts cuts;
    qsizetype start = 0;
    while (start <= source.size()) {
        qsizetype end = start;
        while (end < source.size() && !endsParagraph(source[end])) {
            ++end;
        }
        if (end - start > limit) {
            cutParagraph(source, start, end, limit, cuts);
        }
        start = end + 1;
    }
    if (cuts.inserted.empty() && cuts.replaced.empty()) {
        return {std::move(text), {}};
    }

    for (const qsizetype at : cuts.replaced) {
        text.text[at] = QChar::ParagraphSeparator;
    }
    const std::vector<qsizetype>& inserted = cuts.inserted;
    // Both lists are in text order; a cut's place in the result moves by the separators
    // inserted before it.
    std::vector<Cut> listed;
    listed.reserve(inserted.size() + cuts.replaced.size());
    auto nextInserted = inserted.begin();
    auto nextReplaced = cuts.replaced.begin();
    while (nextInserted != inserted.end() || nextReplaced != cuts.replaced.end()) {
        const qsizetype before = nextInserted - inserted.begin();
        if (nextReplaced == cuts.replaced.end() ||
            (nextInserted != inserted.end() && *nextInserted <= *nextReplaced)) {
            listed.push_back({*nextInserted++ + before, false});
        } else {
            listed.push_back({*nextReplaced++ + before, true});
        }
    }
    if (inserted.empty()) {
        return {std::move(text), std::move(listed)};
    }
    QString out;
    out.reserve(text.text.size() + static_cast<qsizetype>(inserted.size()));
    qsizetype copied = 0;
    for (const qsizetype at : inserted) {
        out += QStringView(text.text).mid(copied, at - copied);
        out += QChar::ParagraphSeparator;
        copied = at;
    }
    out += QStringView(text.text).mid(copied);
    // A range's text moves by the separators before it and grows by those inside it.
    const auto before = [&](qsizetype position, bool inclusive) {
        const auto bound = inclusive ? std::upper_bound(inserted.begin(), inserted.end(), position)
                                     : std::lower_bound(inserted.begin(), inserted.end(), position);
        return static_cast<int>(bound - inserted.begin());
    };
    for (QTextLayout::FormatRange& range : text.formats) {
        const qsizetype end = range.start + range.length;
        const int start = range.start + before(range.start, true);
        range.length = static_cast<int>(end + before(end, false) - start);
        range.start = start;
    }
    text.text = std::move(out);
    return {std::move(text), std::move(listed)};
}

QString uncut(QStringView part, qsizetype start, const std::vector<Cut>& cuts) {
    QString out;
    out.reserve(part.size());
    qsizetype copied = 0;
    const auto first = std::lower_bound(cuts.begin(), cuts.end(), start,
                                        [](const Cut& c, qsizetype at) { return c.position < at; });
    for (auto c = first; c != cuts.end() && c->position < start + part.size(); ++c) {
        const qsizetype at = c->position - start;
        out += part.mid(copied, at - copied);
        if (c->replacedSpace) {
            out += u' ';
        }
        copied = at + 1;
    }
    out += part.mid(copied);
    return out;
}

}  // namespace halvoro::ParagraphCuts
