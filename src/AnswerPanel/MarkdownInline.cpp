#include "AnswerPanel/MarkdownInline.h"

#include <QHash>

namespace halvoro::MarkdownInline {

namespace {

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

bool isAsciiPunctuation(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x21 && u <= 0x2F) || (u >= 0x3A && u <= 0x40) || (u >= 0x5B && u <= 0x60) ||
           (u >= 0x7B && u <= 0x7E);
}

bool isPunctuation(QChar c) {
    return c.isPunct() || c.isSymbol();
}

bool malformed(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() == 0) {
            return true;
        }
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) {
                return true;
            }
            ++i;
        } else if (c.isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

class Parser {
  public:
    explicit Parser(QStringView text) : s_(text) {}

    std::optional<std::vector<Run>> run() {
        tokenize();
        processEmphasis(-1);
        return output();
    }

  private:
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
            const QChar c = s_[i];
            if (c == u'\\' && i + 1 < n && isAsciiPunctuation(s_[i + 1])) {
                buffer_ += s_[i + 1];
                i += 2;
            } else if (c == u'`') {
                i = codeSpan(i);
            } else if (c == u'*' || c == u'_') {
                i = delimiterRun(i);
            } else if (c == u'[') {
                flush();
                Node node;
                node.kind = Node::Kind::bracketOpen;
                nodes_.push_back(node);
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

    qsizetype runLength(qsizetype i, QChar c) const {
        qsizetype j = i;
        while (j < s_.size() && s_[j] == c) {
            ++j;
        }
        return j - i;
    }

    qsizetype codeSpan(qsizetype i) {
        const qsizetype length = runLength(i, u'`');
        const qsizetype start = i + length;
        // Once a run of this length found no closer from some point, none exists further on.
        const auto failed = noCloserFrom_.constFind(length);
        qsizetype j = start;
        bool found = false;
        if (failed == noCloserFrom_.constEnd() || *failed > start) {
            while (j < s_.size()) {
                if (s_[j] == u'`') {
                    const qsizetype closing = runLength(j, u'`');
                    if (closing == length) {
                        found = true;
                        break;
                    }
                    j += closing;
                } else {
                    ++j;
                }
            }
        }
        if (!found) {
            noCloserFrom_.insert(length, start);
            buffer_ += s_.mid(i, length);
            return start;
        }
        flush();
        QString content = s_.mid(start, j - start).toString();
        if (content.size() >= 2 && content.front() == u' ' && content.back() == u' ' &&
            content.trimmed().size() > 0) {
            content = content.mid(1, content.size() - 2);
        }
        Node node;
        node.kind = Node::Kind::code;
        node.text = std::move(content);
        nodes_.push_back(std::move(node));
        return j + length;
    }

    qsizetype delimiterRun(qsizetype i) {
        const QChar c = s_[i];
        const qsizetype length = runLength(i, c);
        const QChar before = i > 0 ? s_[i - 1] : QChar(u' ');
        const QChar after = i + length < s_.size() ? s_[i + length] : QChar(u' ');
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
        link(static_cast<int>(nodes_.size()) - 1);
        return i + length;
    }

    // "(" destination ")" after a closing bracket; the index after it and the target.
    std::optional<std::pair<qsizetype, QString>> destination(qsizetype i) const {
        const qsizetype n = s_.size();
        if (i >= n || s_[i] != u'(') {
            return std::nullopt;
        }
        qsizetype j = i + 1;
        auto skipSpaces = [&] {
            while (j < n && (s_[j] == u' ' || s_[j] == u'\t')) {
                ++j;
            }
        };
        skipSpaces();
        QString href;
        if (j < n && s_[j] == u'<') {
            ++j;
            while (j < n && s_[j] != u'>') {
                if (s_[j] == u'<' || s_[j] == u'\n' || href.size() >= maximumDestinationLength) {
                    return std::nullopt;
                }
                href += s_[j++];
            }
            if (j >= n) {
                return std::nullopt;
            }
            ++j;
        } else {
            int depth = 0;
            while (j < n && !s_[j].isSpace() && s_[j].category() != QChar::Other_Control) {
                const QChar c = s_[j];
                if (href.size() >= maximumDestinationLength) {
                    return std::nullopt;
                }
                if (c == u'\\' && j + 1 < n && isAsciiPunctuation(s_[j + 1])) {
                    href += s_[j + 1];
                    j += 2;
                    continue;
                }
                if (c == u'(') {
                    ++depth;
                } else if (c == u')') {
                    if (depth == 0) {
                        break;
                    }
                    --depth;
                }
                href += c;
                ++j;
            }
            if (depth != 0) {
                return std::nullopt;
            }
        }
        skipSpaces();
        if (j >= n || s_[j] != u')') {
            return std::nullopt;
        }
        return std::pair{j + 1, href};
    }

    qsizetype closeBracket(qsizetype i) {
        if (brackets_.empty()) {
            buffer_ += u']';
            return i + 1;
        }
        const int opener = brackets_.back();
        brackets_.pop_back();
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
        nodes_.push_back(close);
        processEmphasis(opener);
        // No links inside links: earlier brackets stay text.
        activeFloor_ = static_cast<int>(nodes_.size());
        return target->first;
    }

    // The delimiter list: a doubly linked list over node indices, in text order.
    void link(int index) {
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

    void unlink(int index) {
        const int p = prev_[index], q = next_[index];
        (p >= 0 ? next_[p] : head_) = q;
        (q >= 0 ? prev_[q] : tail_) = p;
        prev_[index] = next_[index] = -1;
    }

    // Pairs the delimiters after node `bottom`, then drops them from the list.
    void processEmphasis(int bottom) {
        int openersBottom[2] = {bottom, bottom};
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
                const int strength = o.length >= 2 && c.length >= 2 ? 2 : 1;
                o.length -= strength;
                c.length -= strength;
                o.opens.push_back(strength);
                c.closes.push_back(strength);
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
                if (!c.canOpen) {
                    unlink(closer);
                }
                closer = following;
            }
        }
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
                if (last.emphasis == next.emphasis && last.strong == next.strong &&
                    last.code == next.code && last.link == next.link) {
                    last.text += text;
                    return;
                }
            }
            next.text = text;
            runs.push_back(std::move(next));
        };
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
                    for (const int strength : node.closes) {
                        (strength == 2 ? strong : emphasis) -= 1;
                    }
                    add(QString(node.length, node.ch), false);
                    for (const int strength : node.opens) {
                        (strength == 2 ? strong : emphasis) += 1;
                    }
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

    QStringView s_;
    QString buffer_;
    std::vector<Node> nodes_;
    std::vector<int> brackets_;
    QHash<qsizetype, qsizetype> noCloserFrom_;
    std::vector<int> prev_, next_;
    int head_ = -1, tail_ = -1;
    int activeFloor_ = 0;  // brackets before this node can no longer start a link
};

}  // namespace

std::optional<std::vector<Run>> parse(QStringView text) {
    if (malformed(text)) {
        return std::nullopt;
    }
    return Parser(text).run();
}

QString plainText(const std::vector<Run>& runs) {
    QString text;
    for (const Run& run : runs) {
        text += run.text;
    }
    return text;
}

}  // namespace halvoro::MarkdownInline
