#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace halvoro::MarkdownInline {

// The inline layer of an answer's Markdown: emphasis (*a* or _a_), strong emphasis (**a**
// or __a__), code spans (`a`, any run of backticks closed by a run of the same length),
// links ([text](destination), the destination bare or in angle brackets, at most
// maximumDestinationLength characters, no title) and backslash escapes of ASCII
// punctuation. Block syntax is never interpreted and whitespace is kept.
// Delimiters follow the flanking rules of common Markdown; a delimiter, bracket or
// backtick run that finds no partner is plain text.
//
// Reject rule: a text is rejected, and callers then show it raw, when it holds U+0000 or
// an unpaired surrogate, or when styles (emphasis, strong, link) nest deeper than
// maximumNesting.
//
// Runs in linear time in the length of the text, so a hostile answer cannot stall the
// main thread: every character is read at most readsPerCharacter times (plus a few reads
// per call), whatever the text holds.

inline constexpr int maximumNesting = 16;
inline constexpr int maximumDestinationLength = 2048;
inline constexpr int readsPerCharacter = 12;

struct Run {
    QString text;
    bool emphasis = false;
    bool strong = false;
    bool code = false;
    QString link;  // the destination of the enclosing link; empty outside links

    bool operator==(const Run&) const = default;
};

// Adjacent runs of the same style are merged; an empty text gives no runs. `reads`, when
// given, receives how many times a character of the text was read.
std::optional<std::vector<Run>> parse(QStringView text, qsizetype* reads = nullptr);

// The characters of the runs: markup removed, link targets dropped, escapes resolved.
QString plainText(const std::vector<Run>& runs);

}  // namespace halvoro::MarkdownInline
