/*
 * Turns the assistant's light Markdown into styled or plain text. `markdownBlocks` cuts the text
 * into trimmed, non-blank lines and classifies each one, trying heading, bullet, numbered item and
 * paragraph in that order. `renderMarkdown` writes one line per block with its list marker and
 * passes the inline text to `appendInline`, which records MarkdownInline's runs as QTextCharFormat
 * ranges over the growing text. `markdownPlainText` walks the same blocks but keeps only the runs'
 * plain text. Fonts arrive in MarkdownFonts, so rendering itself needs no font database.
 */
#include "AnswerPanel/AnswerMarkdown.h"

#include <QFont>
#include <QFontDatabase>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>
#include <limits>

#include "AnswerPanel/MarkdownInline.h"
#include "Support/HalvoroTheme/KitFonts.h"

namespace halvoro::AnswerMarkdown {

namespace {

bool isWhitespace(QChar c) {
    // Tabs and Unicode space separators only; a carriage return is neither, so trimming keeps it.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Code points with a numeric value: decimal digits of every script, letter numbers
// (Roman numerals) and other numbers (superscripts, fractions).
bool isNumber(char32_t c) {
    return QChar::isNumber(c);
}

QTextCharFormat formatOf(const MarkdownInline::Run& run, const QString& monospaceFamily) {
    // Flags combine: a run both strong and code becomes bold monospace. A run with no flag and no
    // link gives an empty format, which `appendInline` does not record.
    QTextCharFormat format;
    if (run.emphasis) {
        format.setFontItalic(true);
    }
    if (run.strong) {
        format.setFontWeight(QFont::Bold);
    }
    if (run.code) {
        format.setFontFamilies(QStringList{monospaceFamily});
        format.setFontFixedPitch(true);
    }
    if (!run.link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(run.link);
        format.setFontUnderline(true);
    }
    return format;
}

// Appends one block's inline text, raw when the inline parser rejects it. `heading`, when
// set, lies under every run.
void appendInline(AttributedText& out, const QString& text,
                  const std::optional<QTextCharFormat>& heading, const QString& monospaceFamily) {
    const auto runs = MarkdownInline::parse(text);
    if (!runs) {
        if (heading) {
            // When the parser rejects the text, the heading format still covers the whole raw
            // text, so a heading keeps its size even with broken inline marks.
            out.formats.append(
                {static_cast<int>(out.text.size()), static_cast<int>(text.size()), *heading});
        }
        out.text += text;
        return;
    }
    for (const MarkdownInline::Run& run : *runs) {
        QTextCharFormat format = formatOf(run, monospaceFamily);
        if (heading) {
            // The run's format is merged over the heading's, so e.g. a code run in a heading keeps
            // the heading size and weight but takes the monospace family.
            QTextCharFormat merged = *heading;
            merged.merge(format);
            format = merged;
        }
        if (!format.properties().isEmpty()) {
            // Ranges are UTF-16 offsets into `out.text`, taken before the run is appended; e.g.
            // after 10 units, a 4-unit bold run gets start 10, length 4.
            out.formats.append(
                {static_cast<int>(out.text.size()), static_cast<int>(run.text.size()), format});
        }
        out.text += run.text;
    }
}

QString plainInline(const QString& text) {
    const auto runs = MarkdownInline::parse(text);
    return runs ? MarkdownInline::plainText(*runs) : text;
}

}  // namespace

AttributedText renderInline(const QString& text) {
    AttributedText out;
    appendInline(out, text, std::nullopt, KitFonts::monospaced(13).family());
    return out;
}

MarkdownFonts MarkdownFonts::forScale(double scale) {
    // Only the family of the monospaced font is kept, so inline code is not sized by `scale` here.
    return {KitFonts::qtPointSize(15.0 * scale), KitFonts::qtPointSize(14.0 * scale),
            KitFonts::monospaced(13).family()};
}

QString trimWhitespaces(QStringView text) {
    qsizetype start = 0, end = text.size();
    // Each end is trimmed separately; an all-whitespace text meets in the middle and gives an
    // empty string.
    while (start < end && isWhitespace(text[start])) {
        ++start;
    }
    while (end > start && isWhitespace(text[end - 1])) {
        --end;
    }
    return text.mid(start, end - start).toString();
}

std::optional<std::pair<int, QString>> parseHeading(QStringView line) {
    qsizetype count = 0;
    while (count < line.size() && line[count] == u'#') {
        ++count;
    }
    // Rejects no sign, more than six, a line of signs only, and signs not followed by a space;
    // e.g. "#Title" and "####### x" are paragraphs, while "#### x" is level 3.
    if (count == 0 || count > 6 || count >= line.size() || line[count] != u' ') {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(std::min<qsizetype>(count, 3)),
                     trimWhitespaces(line.mid(count + 1))};
}

std::optional<std::pair<qint64, QString>> parseOrderedItem(QStringView line) {
    qsizetype end = 0;
    while (end < line.size()) {
        // Walks by code point, joining a surrogate pair, so number characters outside the Basic
        // Multilingual Plane count too.
        char32_t c = line[end].unicode();
        qsizetype width = 1;
        if (line[end].isHighSurrogate() && end + 1 < line.size() &&
            line[end + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(line[end], line[end + 1]);
            width = 2;
        }
        if (!isNumber(c)) {
            break;
        }
        end += width;
    }
    // Requires at least one number character, then "." or ")", then a space; "1." alone or "1.x"
    // fails.
    if (end == 0 || end + 1 >= line.size() || (line[end] != u'.' && line[end] != u')') ||
        line[end + 1] != u' ') {
        return std::nullopt;
    }
    bool ok = false;
    qint64 number = line.left(end).toLongLong(&ok);
    const QStringView digits = line.left(end);
    // A non-ASCII or overflowing number still makes an item, numbered 0; e.g. "Ⅳ. x" and
    // "99999999999999999999. x" both give 0.
    const bool ascii =
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!ok || !ascii) {
        number = 0;
    }
    return std::pair{number, line.mid(end + 2).toString()};
}

std::vector<MarkdownBlock> markdownBlocks(QStringView markdown) {
    std::vector<MarkdownBlock> blocks;
    qsizetype start = 0;
    const qsizetype n = markdown.size();
    // Runs up to i == n, so the last line, which has no newline, is handled too.
    for (qsizetype i = 0; i <= n; ++i) {
        // A newline right after a carriage return is part of one CR LF character.
        const bool lineEnd =
            i == n || (markdown[i] == u'\n' && (i == 0 || markdown[i - 1] != u'\r'));
        if (!lineEnd) {
            continue;
        }
        // Lines are trimmed first, so indentation never matters and a marker must be the first
        // non-space character.
        const QString line = trimWhitespaces(markdown.mid(start, i - start));
        start = i + 1;
        if (line.isEmpty()) {
            continue;
        }
        if (const auto heading = parseHeading(line)) {
            blocks.push_back({MarkdownBlockKind::heading(heading->first), heading->second});
        } else if (line.size() >= 2 &&
                   (line[0] == u'-' || line[0] == u'*' || line[0] == u'\u2022') &&
                   line[1] == u' ') {
            // The marker and its space are cut off; the rest is not trimmed again, so "-   x"
            // keeps two leading spaces.
            blocks.push_back({MarkdownBlockKind::bullet(), line.mid(2)});
        } else if (const auto item = parseOrderedItem(line)) {
            blocks.push_back({MarkdownBlockKind::ordered(item->first), item->second});
        } else {
            blocks.push_back({MarkdownBlockKind::paragraph(), line});
        }
    }
    return blocks;
}

AttributedText renderMarkdown(QStringView markdown, double scale) {
    return renderMarkdown(markdown, MarkdownFonts::forScale(scale));
}

AttributedText renderMarkdown(QStringView markdown, const MarkdownFonts& fonts) {
    AttributedText out;
    bool first = true;
    for (const MarkdownBlock& block : markdownBlocks(markdown)) {
        // Blocks are joined by single newlines, none before the first and none at the end.
        if (!first) {
            out.text += u'\n';
        }
        first = false;
        switch (block.kind.kind) {
            case MarkdownBlockKind::Case::heading: {
                QTextCharFormat heading;
                heading.setFontWeight(QFont::DemiBold);
                // Level 1 takes the larger size; levels 2 and 3 share the smaller one.
                heading.setFontPointSize(block.kind.payload == 1 ? fonts.heading1Points
                                                                 : fonts.heading2Points);
                appendInline(out, block.inlineText, heading, fonts.monospaceFamily);
                break;
            }
            case MarkdownBlockKind::Case::bullet:
                out.text += QStringLiteral("\u2022  ");
                appendInline(out, block.inlineText, std::nullopt, fonts.monospaceFamily);
                break;
            case MarkdownBlockKind::Case::ordered:
                // Shows the parsed number, so a non-ASCII or overflowing one appears as "0.  ".
                out.text += QString::number(block.kind.payload) + QStringLiteral(".  ");
                appendInline(out, block.inlineText, std::nullopt, fonts.monospaceFamily);
                break;
            case MarkdownBlockKind::Case::paragraph:
                appendInline(out, block.inlineText, std::nullopt, fonts.monospaceFamily);
                break;
        }
    }
    return out;
}

QString markdownPlainText(QStringView markdown) {
    QStringList lines;
    for (const MarkdownBlock& block : markdownBlocks(markdown)) {
        // Heading signs were already cut by parseHeading, so a heading becomes a plain line like a
        // paragraph.
        const QString plain = plainInline(block.inlineText);
        switch (block.kind.kind) {
            case MarkdownBlockKind::Case::heading:
            case MarkdownBlockKind::Case::paragraph:
                lines << plain;
                break;
            case MarkdownBlockKind::Case::bullet:
                lines << QStringLiteral("\u2022 ") + plain;
                break;
            case MarkdownBlockKind::Case::ordered:
                lines << QString::number(block.kind.payload) + QStringLiteral(". ") + plain;
                break;
        }
    }
    return lines.join(u'\n');
}

}  // namespace halvoro::AnswerMarkdown
