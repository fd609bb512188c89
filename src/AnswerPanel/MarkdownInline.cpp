/*
 * Parses one line's inline Markdown into styled runs in four stages. A scan rejects NUL and
 * unpaired surrogates. A tokenizer turns the text into nodes (text, code spans, delimiter runs,
 * bracket markers), resolving escapes and deciding each link as its "]" is met. Emphasis is paired
 * over a doubly linked list of delimiter nodes, and an output pass walks the nodes with emphasis
 * and strong counters. Backtick runs and link destinations are indexed lazily, once, on first
 * need, so each later lookup is a table read and not a rescan; a read counter is kept and reported
 * to callers.
 */
#include "AnswerPanel/MarkdownInline.h"

#include <deque>
#include <unordered_map>

namespace halvoro::MarkdownInline {

namespace {

// One token of the line. A delimiter node keeps the run's length left after pairing; opens and
// closes record the strengths paired on each side, so output can change the style counters around
// the leftover characters.
struct Node {
    enum class Kind { text, code, delimiter, bracketOpen, bracketClose };
    Kind kind = Kind::text;
    QString text;  // text and code: the characters
    QChar ch;      // delimiter: '*' or '_'
    int length = 0;
    bool canOpen = false;
    bool canClose = false;
    std::vector<int> opens;   // strengths opened after the leftover characters
    std::vector<int> closes;  // strengths closed before them
    bool isLink = false;      // bracketOpen that became a link
    QString href;
};

// The ranges are "!" to "/", ":" to "@", "[" to "`" and "{" to "~"; only these characters can be
// escaped with a backslash.
bool isAsciiPunctuation(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x21 && u <= 0x2F) || (u >= 0x3A && u <= 0x40) || (u >= 0x5B && u <= 0x60) ||
           (u >= 0x7B && u <= 0x7E);
}

// The wider Unicode test, used only for the flanking rules.
bool isPunctuation(QChar c) {
    return c.isPunct() || c.isSymbol();
}

class Parser {
  public:
    explicit Parser(QStringView text) : s_(text) {}

    // Returns nullopt for malformed text or nesting that is too deep. The parser is single-use:
    // none of its state is reset.
    std::optional<std::vector<Run>> run() {
        if (malformed()) {
            return std::nullopt;
        }
        tokenize();
        // A bottom of -1 pairs every delimiter still in the list once all links are resolved.
        processEmphasis(-1);
        return output();
    }

    qsizetype reads() const { return reads_; }

  private:
    // Every read of the text goes through here, so the reads can be counted.
    QChar at(qsizetype i) {
        ++reads_;
        return s_[i];
    }

    static bool endsBareDestination(QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control;
    }

    static bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

    // A surrogate pair is checked as a unit: a high surrogate at the end or before a non-low one,
    // or a low surrogate on its own, rejects the text.
    bool malformed() {
        const qsizetype n = s_.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = at(i);
            if (c.unicode() == 0) {
                return true;
            }
            if (c.isHighSurrogate()) {
                if (i + 1 >= n || !at(i + 1).isLowSurrogate()) {
                    return true;
                }
                ++i;
            } else if (c.isLowSurrogate()) {
                return true;
            }
        }
        return false;
    }

    // Plain characters gather in buffer_ and become one text node only when another kind of node
    // is about to be added, so adjacent plain characters share a node.
    void flush() {
        if (!buffer_.isEmpty()) {
            Node node;
            node.text = std::move(buffer_);
            buffer_.clear();
            nodes_.push_back(std::move(node));
        }
    }

    void tokenize() {
        const qsizetype n = s_.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = at(i);
            // An escape applies only before ASCII punctuation; "\a" keeps both characters, the
            // backslash falling through as plain text.
            if (c == u'\\' && i + 1 < n) {
                const QChar next = at(i + 1);
                if (isAsciiPunctuation(next)) {
                    buffer_ += next;
                    i += 2;
                    continue;
                }
            }
            if (c == u'`') {
                i = codeSpan(i);
            } else if (c == u'*' || c == u'_') {
                i = delimiterRun(i, c);
            } else if (c == u'[') {
                flush();
                Node node;
                node.kind = Node::Kind::bracketOpen;
                nodes_.push_back(std::move(node));
                // Holds the node index of each open bracket, so a "]" pairs with the most recent
                // one.
                brackets_.push_back(static_cast<int>(nodes_.size()) - 1);
                ++i;
            } else if (c == u']') {
                i = closeBracket(i);
            } else {
                buffer_ += c;
                ++i;
            }
        }
        flush();
    }

    qsizetype runLength(qsizetype i, QChar c) {
        qsizetype j = i;
        while (j < s_.size() && at(j) == c) {
            ++j;
        }
        return j - i;
    }

    // Every maximal run of backticks, by length, in text order; built on the first backtick.
    void indexBacktickRuns() {
        backtickRunsIndexed_ = true;
        const qsizetype n = s_.size();
        qsizetype i = 0;
        while (i < n) {
            if (at(i) != u'`') {
                ++i;
                continue;
            }
            // Skipping the whole run makes "```" one run of 3 rather than three runs of 1,
            // matching how codeSpan measures its opener.
            const qsizetype length = runLength(i, u'`');
            backtickRuns_[length].positions.push_back(i);
            i += length;
        }
    }

    // The first run of exactly `length` backticks at or after `from`. Openers come in text
    // order, so each length's cursor only moves forward.
    std::optional<qsizetype> closingRun(qsizetype from, qsizetype length) {
        if (!backtickRunsIndexed_) {
            indexBacktickRuns();
        }
        const auto found = backtickRuns_.find(length);
        if (found == backtickRuns_.end()) {
            return std::nullopt;
        }
        BacktickRuns& runs = found->second;
        // The cursor never moves back, so across all code spans each length's list is walked once
        // in total.
        while (runs.cursor < runs.positions.size() && runs.positions[runs.cursor] < from) {
            ++runs.cursor;
        }
        if (runs.cursor == runs.positions.size()) {
            return std::nullopt;
        }
        return runs.positions[runs.cursor];
    }

    // For "``a`b``" the opener has length 2, the lone backtick at index 3 is a run of 1 and is
    // passed over, the closing run starts at index 5 and the content is "a`b".
    qsizetype codeSpan(qsizetype i) {
        const qsizetype length = runLength(i, u'`');
        const qsizetype start = i + length;
        const std::optional<qsizetype> closing = closingRun(start, length);
        if (!closing) {
            // Without a closer the backticks stay literal and scanning resumes after them.
            buffer_ += s_.mid(i, length);
            return start;
        }
        flush();
        // The copy below is counted by its length.
        reads_ += *closing - start;
        QString content = s_.mid(start, *closing - start).toString();
        // One space is stripped from each end only when both ends have one and the content is not
        // all whitespace: " `a` " becomes "`a`", while "  " stays as it is.
        if (content.size() >= 2 && content.front() == u' ' && content.back() == u' ' &&
            content.trimmed().size() > 0) {
            content = content.mid(1, content.size() - 2);
        }
        Node node;
        node.kind = Node::Kind::code;
        node.text = std::move(content);
        nodes_.push_back(std::move(node));
        return *closing + length;
    }

    qsizetype delimiterRun(qsizetype i, QChar c) {
        const qsizetype length = runLength(i, c);
        // The text's edges count as spaces. In "a*b" the run is both left- and right-flanking, so
        // "*" may open and close; "_" in "a_b" may do neither, so snake_case stays plain.
        const QChar before = i > 0 ? at(i - 1) : QChar(u' ');
        const QChar after = i + length < s_.size() ? at(i + length) : QChar(u' ');
        const bool beforeSpace = before.isSpace(), afterSpace = after.isSpace();
        const bool beforePunct = isPunctuation(before), afterPunct = isPunctuation(after);
        const bool leftFlanking = !afterSpace && (!afterPunct || beforeSpace || beforePunct);
        const bool rightFlanking = !beforeSpace && (!beforePunct || afterSpace || afterPunct);
        flush();
        Node node;
        node.kind = Node::Kind::delimiter;
        node.ch = c;
        node.length = static_cast<int>(length);
        if (c == u'*') {
            node.canOpen = leftFlanking;
            node.canClose = rightFlanking;
        } else {
            node.canOpen = leftFlanking && (!rightFlanking || beforePunct);
            node.canClose = rightFlanking && (!leftFlanking || afterPunct);
        }
        nodes_.push_back(std::move(node));
        // Delimiter nodes are the only ones that enter the delimiter list.
        link(static_cast<int>(nodes_.size()) - 1);
        return i + length;
    }

    // Where every possible link destination ends, found in two passes over the text on the
    // first "](" so that trying a destination never scans ahead. A bare destination is a
    // stretch without spaces or controls ("segment") in which parentheses balance; escaped
    // ones do not count. After "(" it ends at the ")" matching that "("; after "(" and
    // blanks, at the segment's first ")" without a partner; else at the segment's end, when
    // every "(" in it found its ")".
    void indexDestinations() {
        destinationsIndexed_ = true;
        const qsizetype n = s_.size();
        const auto size = static_cast<std::size_t>(n);
        matchingClose_.assign(size, -1);
        segmentOf_.assign(size, -1);
        // One entry more than the text, so escapesBefore_[end] is valid when a destination ends at
        // the end of the text.
        escapesBefore_.assign(size + 1, 0);
        std::vector<int> open;
        int escapes = 0;
        bool inSegment = false;
        auto endSegment = [&](qsizetype end) {
            Segment& segment = segments_.back();
            segment.end = static_cast<int>(end);
            // The innermost "(" still open when the segment ends.
            segment.lastOpen = open.empty() ? -1 : open.back();
            inSegment = false;
        };
        qsizetype k = 0;
        while (k < n) {
            escapesBefore_[k] = escapes;
            const QChar c = at(k);
            if (endsBareDestination(c)) {
                if (inSegment) {
                    endSegment(k);
                }
                ++k;
                continue;
            }
            if (!inSegment) {
                segments_.push_back({});
                open.clear();
                inSegment = true;
            }
            const int segment = static_cast<int>(segments_.size()) - 1;
            segmentOf_[k] = segment;
            // The escaped character joins the segment but never counts as a parenthesis;
            // escapesBefore_ lets the length check subtract one per escape.
            if (c == u'\\' && k + 1 < n && isAsciiPunctuation(at(k + 1))) {
                segmentOf_[k + 1] = segment;
                escapesBefore_[k + 1] = ++escapes;
                k += 2;
                continue;
            }
            if (c == u'(') {
                open.push_back(static_cast<int>(k));
            } else if (c == u')') {
                if (!open.empty()) {
                    matchingClose_[open.back()] = static_cast<int>(k);
                    open.pop_back();
                } else if (segments_.back().firstUnmatchedClose < 0) {
                    segments_.back().firstUnmatchedClose = static_cast<int>(k);
                }
            }
            ++k;
        }
        escapesBefore_[size] = escapes;
        if (inSegment) {
            endSegment(n);
        }
        // Filled backwards, each entry from its successor, so both tables take one pass; n stands
        // for none.
        nextNonBlank_.assign(size + 1, static_cast<int>(n));
        nextAngleStop_.assign(size + 1, static_cast<int>(n));
        for (qsizetype i = n - 1; i >= 0; --i) {
            const QChar c = at(i);
            nextNonBlank_[i] = isBlank(c) ? nextNonBlank_[i + 1] : static_cast<int>(i);
            nextAngleStop_[i] =
                c == u'<' || c == u'>' || c == u'\n' ? static_cast<int>(i) : nextAngleStop_[i + 1];
        }
    }

    // "(" destination ")" after a closing bracket; the index after it and the target.
    std::optional<std::pair<qsizetype, QString>> destination(qsizetype i) {
        const qsizetype n = s_.size();
        if (i >= n || at(i) != u'(') {
            return std::nullopt;
        }
        if (!destinationsIndexed_) {
            indexDestinations();
        }
        // The ")" after `end` and blanks; the index after it.
        auto closingParen = [&](qsizetype end) -> std::optional<qsizetype> {
            const qsizetype paren = nextNonBlank_[end];
            if (paren >= n || at(paren) != u')') {
                return std::nullopt;
            }
            return paren + 1;
        };
        const qsizetype j = nextNonBlank_[i + 1];
        if (j >= n) {
            return std::nullopt;
        }
        // In the angle form the destination is what lies between "<" and the first following "<",
        // ">" or newline, which must be ">": "(<a b>)" gives "a b".
        if (at(j) == u'<') {
            const qsizetype end = nextAngleStop_[j + 1];
            if (end >= n || at(end) != u'>' || end - j - 1 > maximumDestinationLength) {
                return std::nullopt;
            }
            const auto after = closingParen(end + 1);
            if (!after) {
                return std::nullopt;
            }
            reads_ += end - j - 1;
            return std::pair{*after, s_.mid(j + 1, end - j - 1).toString()};
        }
        qsizetype end = -1;
        // Directly after "(": "[x](a(b))" ends at the ")" matching that "(", giving "a(b)". For
        // "[x](a )" the "(" is the segment's last unclosed one, so the destination runs to the
        // space and gives "a".
        if (j == i + 1) {
            if (matchingClose_[i] >= 0) {
                end = matchingClose_[i];
            } else if (const Segment& segment = segments_[segmentOf_[i]]; segment.lastOpen == i) {
                end = segment.end;
            }
        } else if (segmentOf_[j] >= 0) {
            const Segment& segment = segments_[segmentOf_[j]];
            if (segment.firstUnmatchedClose >= 0) {
                end = segment.firstUnmatchedClose;
            } else if (segment.lastOpen < 0) {
                end = segment.end;
            }
        }
        // The length limit excludes the backslashes of escapes.
        if (end < 0 ||
            end - j - (escapesBefore_[end] - escapesBefore_[j]) > maximumDestinationLength) {
            return std::nullopt;
        }
        const auto after = closingParen(end);
        if (!after) {
            return std::nullopt;
        }
        // Builds the target with escapes resolved, keeping the escaped character only.
        QString href;
        for (qsizetype k = j; k < end;) {
            const QChar c = at(k);
            if (c == u'\\' && k + 1 < end && isAsciiPunctuation(at(k + 1))) {
                href += s_[k + 1];
                k += 2;
            } else {
                href += c;
                ++k;
            }
        }
        return std::pair{*after, href};
    }

    qsizetype closeBracket(qsizetype i) {
        if (brackets_.empty()) {
            buffer_ += u']';
            return i + 1;
        }
        const int opener = brackets_.back();
        brackets_.pop_back();
        // The opener is popped whether or not a link forms; a bracket that fails this way stays a
        // text "[" in the output.
        const bool active = opener >= activeFloor_;
        const auto target = active ? destination(i + 1) : std::nullopt;
        if (!target) {
            buffer_ += u']';
            return i + 1;
        }
        flush();
        nodes_[opener].isLink = true;
        nodes_[opener].href = target->second;
        Node close;
        close.kind = Node::Kind::bracketClose;
        nodes_.push_back(std::move(close));
        // Emphasis inside the link text is paired now, bounded by the opener, so no delimiter
        // inside can pair with one outside, and those delimiters leave the list.
        processEmphasis(opener);
        // No links inside links: earlier brackets stay text.
        activeFloor_ = static_cast<int>(nodes_.size());
        return target->first;
    }

    // The delimiter list: a doubly linked list over node indices, in text order.
    void link(int index) {
        // Resized on each call because nodes_ grows between calls; only delimiter nodes are ever
        // linked.
        prev_.resize(nodes_.size(), -1);
        next_.resize(nodes_.size(), -1);
        prev_[index] = tail_;
        next_[index] = -1;
        if (tail_ >= 0) {
            next_[tail_] = index;
        } else {
            head_ = index;
        }
        tail_ = index;
    }

    // Patches the neighbours, or head_ and tail_ at the ends, and clears the node's own links.
    void unlink(int index) {
        const int p = prev_[index], q = next_[index];
        (p >= 0 ? next_[p] : head_) = q;
        (q >= 0 ? prev_[q] : tail_) = p;
        prev_[index] = next_[index] = -1;
    }

    // Pairs the delimiters after node `bottom`, then drops them from the list.
    void processEmphasis(int bottom) {
        // One floor per character: once a closer finds no opener, later closers of that character
        // never search at or below where it stopped.
        int openersBottom[2] = {bottom, bottom};
        // Walks back from the tail to the first delimiter after bottom.
        int closer = tail_;
        while (closer >= 0 && prev_[closer] > bottom) {
            closer = prev_[closer];
        }
        if (closer >= 0 && closer <= bottom) {
            closer = next_[closer];
        }
        while (closer >= 0) {
            Node& c = nodes_[closer];
            if (!c.canClose) {
                closer = next_[closer];
                continue;
            }
            const int slot = c.ch == u'*' ? 0 : 1;
            int opener = prev_[closer];
            while (opener > bottom && opener > openersBottom[slot] &&
                   !(nodes_[opener].ch == c.ch && nodes_[opener].canOpen)) {
                opener = prev_[opener];
            }
            if (opener > bottom && opener > openersBottom[slot]) {
                Node& o = nodes_[opener];
                // For "***a**" the opener has length 3 and the closer 2, so strength is 2; one "*"
                // is left on the opener and prints as text before the strong "a".
                const int strength = o.length >= 2 && c.length >= 2 ? 2 : 1;
                o.length -= strength;
                c.length -= strength;
                o.opens.push_back(strength);
                c.closes.push_back(strength);
                // Delimiters between a matched pair can no longer pair across it and are dropped.
                for (int between = next_[opener]; between != closer;) {
                    const int following = next_[between];
                    unlink(between);
                    between = following;
                }
                if (o.length == 0) {
                    unlink(opener);
                }
                if (c.length == 0) {
                    const int following = next_[closer];
                    unlink(closer);
                    closer = following;
                }
            } else {
                openersBottom[slot] = prev_[closer] < bottom ? bottom : prev_[closer];
                const int following = next_[closer];
                // A closer that cannot open is of no use to later closers and is dropped.
                if (!c.canOpen) {
                    unlink(closer);
                }
                closer = following;
            }
        }
        // Leftover delimiters leave the list; their characters still print through their remaining
        // lengths.
        while (tail_ > bottom) {
            unlink(tail_);
        }
    }

    std::optional<std::vector<Run>> output() const {
        std::vector<Run> runs;
        Run style;
        int emphasis = 0, strong = 0;
        auto add = [&](const QString& text, bool code) {
            if (text.isEmpty()) {
                return;
            }
            Run next = style;
            next.emphasis = emphasis > 0;
            next.strong = strong > 0;
            next.code = code;
            if (!runs.empty()) {
                Run& last = runs.back();
                // Runs merge only when every style, the link included, matches.
                if (last.emphasis == next.emphasis && last.strong == next.strong &&
                    last.code == next.code && last.link == next.link) {
                    last.text += text;
                    return;
                }
            }
            next.text = text;
            runs.push_back(std::move(next));
        };
        // A link counts as one level of nesting.
        auto depth = [&] { return emphasis + strong + (style.link.isEmpty() ? 0 : 1); };
        for (const Node& node : nodes_) {
            switch (node.kind) {
                case Node::Kind::text:
                    add(node.text, false);
                    break;
                case Node::Kind::code:
                    add(node.text, true);
                    break;
                case Node::Kind::delimiter:
                    // Closes first, then the leftover characters, then opens, so the leftovers
                    // take the style that holds between them; a fully paired run prints nothing.
                    for (const int strength : node.closes) {
                        (strength == 2 ? strong : emphasis) -= 1;
                    }
                    add(QString(node.length, node.ch), false);
                    for (const int strength : node.opens) {
                        (strength == 2 ? strong : emphasis) += 1;
                    }
                    // Too deep nesting rejects the whole text rather than truncating it.
                    if (depth() > maximumNesting) {
                        return std::nullopt;
                    }
                    break;
                case Node::Kind::bracketOpen:
                    if (node.isLink) {
                        style.link = node.href;
                        if (depth() > maximumNesting) {
                            return std::nullopt;
                        }
                    } else {
                        add(QStringLiteral("["), false);
                    }
                    break;
                case Node::Kind::bracketClose:
                    style.link.clear();
                    break;
            }
        }
        return runs;
    }

    struct BacktickRuns {
        std::vector<qsizetype> positions;
        std::size_t cursor = 0;
    };
    struct Segment {
        int end = -1;                  // the space, control or end of text after it
        int firstUnmatchedClose = -1;  // the first ")" without a "(" in the segment
        int lastOpen = -1;             // the last "(" without a ")" in the segment
    };

    QStringView s_;
    qsizetype reads_ = 0;
    QString buffer_;
    std::deque<Node> nodes_;  // never relocated as it grows
    // Unclosed bracket nodes, innermost last.
    std::vector<int> brackets_;
    bool backtickRunsIndexed_ = false;
    std::unordered_map<qsizetype, BacktickRuns> backtickRuns_;
    bool destinationsIndexed_ = false;
    std::vector<int> matchingClose_;  // per "(": its ")" in the same segment
    std::vector<int> segmentOf_;      // per character: its segment, -1 for spaces and controls
    std::vector<int> escapesBefore_;  // escape pairs that begin before each index
    std::vector<int> nextNonBlank_;   // the first index at or after each that is no blank
    std::vector<int> nextAngleStop_;  // the first "<", ">" or newline at or after each
    std::vector<Segment> segments_;
    // Delimiter list links by node index; -1 for none or for a node not in the list.
    std::vector<int> prev_, next_;
    int head_ = -1, tail_ = -1;
    int activeFloor_ = 0;  // brackets before this node can no longer start a link
};

}  // namespace

// The read count is reported even when the text is rejected.
std::optional<std::vector<Run>> parse(QStringView text, qsizetype* reads) {
    Parser parser(text);
    auto runs = parser.run();
    if (reads != nullptr) {
        *reads = parser.reads();
    }
    return runs;
}

// Only run texts are joined, so link targets and styles disappear.
QString plainText(const std::vector<Run>& runs) {
    QString text;
    for (const Run& run : runs) {
        text += run.text;
    }
    return text;
}

}  // namespace halvoro::MarkdownInline
