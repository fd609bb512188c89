#pragma once

#include <QString>
#include <QtGlobal>

namespace halvoro {

// The kind of one line of an answer: a heading (level 1 to 3), a bulleted item, a numbered
// item (its number as written, 0 when it is not a plain decimal) or a paragraph.
struct MarkdownBlockKind {
    enum class Case { ordered, heading, paragraph, bullet };

    Case kind = Case::paragraph;
    qint64 payload = 0;  // the number of `ordered`, the level of `heading`; 0 otherwise

    static MarkdownBlockKind ordered(qint64 number) { return {Case::ordered, number}; }
    static MarkdownBlockKind heading(int level) { return {Case::heading, level}; }
    static MarkdownBlockKind paragraph() { return {Case::paragraph, 0}; }
    static MarkdownBlockKind bullet() { return {Case::bullet, 0}; }

    bool operator==(const MarkdownBlockKind&) const = default;
};

// One line of an answer: its kind and its text without the block marker, still holding
// inline markup.
struct MarkdownBlock {
    MarkdownBlockKind kind;
    QString inlineText;

    bool operator==(const MarkdownBlock&) const = default;
};

}  // namespace halvoro
