/*
 * Edits a mimeapps.list as raw bytes. The text is split into line spans that are offsets into the
 * original buffer, and each line is trimmed only for matching. The result is the original buffer
 * with one span replaced or one entry inserted. withDefault walks the groups in order and replaces
 * the first key equal to the MIME type inside a defaults group. If no key matches, it inserts
 * after the first defaults header, or else appends a new group using the file's own line ending.
 */
#include "Platform/MimeappsEditor.h"

#include <QList>
#include <optional>

namespace halvoro::MimeappsEditor {

namespace {

constexpr char kDefaultsGroup[] = "[Default Applications]";

// Offsets into the original bytes; a last line with no newline has bodyEnd equal to end.
struct Line {
    qsizetype start = 0;
    qsizetype bodyEnd = 0;  // before the line ending
    qsizetype end = 0;      // after the line ending
};

// The carriage return counts as blank to catch a stray one that linesOf leaves on a last line with
// no newline.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

QByteArray trimmed(QByteArrayView bytes) {
    qsizetype from = 0;
    qsizetype to = bytes.size();
    while (from < to && isBlank(bytes[from])) {
        ++from;
    }
    while (to > from && isBlank(bytes[to - 1])) {
        --to;
    }
    return bytes.sliced(from, to - from).toByteArray();
}

QList<Line> linesOf(const QByteArray& bytes) {
    QList<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        const qsizetype end = newline < 0 ? bytes.size() : newline + 1;
        qsizetype bodyEnd = newline < 0 ? bytes.size() : newline;
        // Strips one carriage return, and only one that directly precedes a newline: "a\r\n"
        // starting at 0 gives {0, 1, 3}.
        if (newline >= 0 && bodyEnd > start && bytes[bodyEnd - 1] == '\r') {
            --bodyEnd;
        }
        lines.append({start, bodyEnd, end});
        start = end;
    }
    return lines;
}

// The file's own line ending: the first line's, or "\n".
QByteArray lineEnding(const QByteArray& bytes, const QList<Line>& lines) {
    for (const Line& line : lines) {
        // Skips a last line that has no ending; an empty file, or one with no newline at all,
        // falls back to "\n".
        if (line.end > line.bodyEnd) {
            return bytes.mid(line.bodyEnd, line.end - line.bodyEnd);
        }
    }
    return "\n";
}

}  // namespace

QByteArray withDefault(const QByteArray& current, const QByteArray& mimeType,
                       const QByteArray& desktopID) {
    const QByteArray entry = mimeType + '=' + desktopID + ';';
    const QList<Line> lines = linesOf(current);
    const QByteArray ending = lineEnding(current, lines);
    std::optional<Line> header;
    bool inDefaults = false;
    for (const Line& line : lines) {
        const QByteArray text =
            trimmed(QByteArrayView(current).sliced(line.start, line.bodyEnd - line.start));
        if (text.startsWith('[')) {
            // Every header resets the state, so a key matches only while its nearest header is the
            // defaults group. A repeated defaults group still counts when replacing, but only the
            // first header is used when inserting.
            inDefaults = text == kDefaultsGroup;
            if (inDefaults && !header) {
                header = line;
            }
            continue;
        }
        const qsizetype equals = text.indexOf('=');
        // equals > 0 rules out a line that starts with '='. The key is trimmed, so "  text/plain =
        // x" matches text/plain. Only the line's body is replaced, so its own ending stays.
        if (inDefaults && equals > 0 && trimmed(QByteArrayView(text).first(equals)) == mimeType) {
            QByteArray result = current;
            result.replace(line.start, line.bodyEnd - line.start, entry);
            return result;
        }
    }
    QByteArray result = current;
    if (header) {
        // A header on the last line with no ending gets the ending first: "[Default Applications]"
        // becomes "[Default Applications]\ntext/plain=a.desktop;" with no trailing ending.
        const bool lastWithoutEnding = header->end == header->bodyEnd;
        result.insert(header->end, lastWithoutEnding ? ending + entry : entry + ending);
        return result;
    }
    // A non-empty file gets a blank line before the new group: "x" becomes "x\n\n[Default
    // Applications]\ntext/plain=a.desktop;\n".
    if (!result.isEmpty()) {
        if (!result.endsWith('\n')) {
            result += ending;
        }
        result += ending;
    }
    result += kDefaultsGroup + ending + entry + ending;
    return result;
}

}  // namespace halvoro::MimeappsEditor
