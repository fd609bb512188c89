/*
 * Converts the dictionary between entries and its text file. exportText writes one line per entry
 * through lineFor, which tries the plain line and keeps it only if parseLine reads it back as the
 * same pair, else writes the escaped line. parse splits text with forEachLine and keeps whatever
 * parseLine accepts, so export and parse share one reading of each line. readFile checks the path
 * with stat, opens it, checks the open descriptor again, reads under the size cap, and only then
 * passes the bytes to decode for strict UTF-8.
 */
#include "Store/DictionaryExporter.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Support/Text.h"

namespace halvoro::DictionaryExporter {

namespace {

// Matched against the untrimmed line, so only a line starting with exactly these characters is
// escaped; with a leading blank it falls to the plain path and is skipped as a comment.
constexpr QStringView kEscapedMarker = u"#entry\t";

// LF, VT, FF and CR (0x0A to 0x0D), NEL and the Unicode line and paragraph separators; the same
// set splits lines in forEachLine and forces the escaped form in lineFor.
bool isLineBreak(char16_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// TAB and Unicode Zs: what a line is trimmed of before the blank and comment checks.
bool isBlank(char16_t c) {
    return c == u'\t' || QChar(c).category() == QChar::Separator_Space;
}

// Strips isBlank characters from both ends without copying; an all-blank line gives an empty view.
QStringView trimBlanks(QStringView line) {
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isBlank(line[start].unicode())) {
        ++start;
    }
    while (end > start && isBlank(line[end - 1].unicode())) {
        --end;
    }
    return line.sliced(start, end - start);
}

// Calls `onLine` with each line of `text`, without collecting them: a file of blank lines
// costs no memory.
template <typename OnLine>
void forEachLine(QStringView text, OnLine onLine) {
    // CRLF gives an empty line between the CR and the LF, which parseLine drops as blank; the
    // slice after the last break is always passed, so text ending in a line break ends with one
    // empty call.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text[i].unicode())) {
            onLine(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    onLine(text.sliced(start));
}

// A plain line: phrase, then everything after the first TAB as the canonical spelling.
std::optional<std::pair<QString, QString>> parsePlain(QStringView line) {
    // Only the first TAB splits: "a<TAB>b<TAB>c" gives phrase "a" and canonical "b<TAB>c", each
    // field trimmed.
    const qsizetype tab = line.indexOf(u'\t');
    QString phrase = Text::trim(tab < 0 ? line : line.first(tab));
    if (phrase.isEmpty()) {
        return std::nullopt;
    }
    QString canonical = tab < 0 ? QString() : Text::trim(line.sliced(tab + 1));
    // A line with no TAB, or nothing left after trimming the canonical, maps the phrase to itself.
    if (canonical.isEmpty()) {
        canonical = phrase;
    }
    return std::pair{std::move(phrase), std::move(canonical)};
}

// Backslash is doubled, so text already holding a backslash followed by 't' reads back as those
// two characters rather than a TAB.
QString escapeField(QStringView field) {
    QString out;
    out.reserve(field.size());
    for (QChar c : field) {
        switch (c.unicode()) {
            case u'\\':
                out.append(u"\\\\");
                break;
            case u'\t':
                out.append(u"\\t");
                break;
            case u'\n':
                out.append(u"\\n");
                break;
            case u'\r':
                out.append(u"\\r");
                break;
            default:
                if (isLineBreak(c.unicode())) {
                    out.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
                } else {
                    out.append(c);
                }
        }
    }
    return out;
}

std::optional<QString> unescapeField(QStringView field) {
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != u'\\') {
            out.append(field[i]);
            continue;
        }
        if (++i == field.size()) {
            return std::nullopt;
        }
        switch (field[i].unicode()) {
            case u'\\':
                out.append(u'\\');
                break;
            case u't':
                out.append(u'\t');
                break;
            case u'n':
                out.append(u'\n');
                break;
            case u'r':
                out.append(u'\r');
                break;
            case u'u': {
                // i sits on the 'u' and the digits occupy i+1 to i+4, so i+4 must be a valid
                // index.
                if (i + 4 >= field.size()) {
                    return std::nullopt;
                }
                bool ok = false;
                const uint code = field.sliced(i + 1, 4).toUInt(&ok, 16);
                if (!ok) {
                    return std::nullopt;
                }
                out.append(QChar(static_cast<char16_t>(code)));
                // Moves onto the last digit; the loop's ++i then steps past it.
                i += 4;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

// An escaped line; malformed ones are skipped like any other comment.
std::optional<std::pair<QString, QString>> parseEscaped(QStringView line) {
    // escapeField never writes a raw TAB, so exactly one must separate the fields; none or a
    // second one marks the line malformed.
    const QStringView body = line.sliced(kEscapedMarker.size());
    const qsizetype tab = body.indexOf(u'\t');
    if (tab < 0 || body.indexOf(u'\t', tab + 1) >= 0) {
        return std::nullopt;
    }
    auto phrase = unescapeField(body.first(tab));
    auto canonical = unescapeField(body.sliced(tab + 1));
    // An empty canonical is kept here, unlike the plain form, which would turn it into the phrase;
    // an empty phrase is refused.
    if (!phrase || !canonical || phrase->isEmpty()) {
        return std::nullopt;
    }
    return std::pair{std::move(*phrase), std::move(*canonical)};
}

std::optional<std::pair<QString, QString>> parseLine(QStringView line) {
    if (line.startsWith(kEscapedMarker)) {
        return parseEscaped(line);
    }
    // The blank and comment checks use the trimmed line, but parsePlain gets the whole line and
    // trims each field itself.
    const QStringView trimmed = trimBlanks(line);
    if (trimmed.isEmpty() || trimmed.startsWith(u'#')) {
        return std::nullopt;
    }
    return parsePlain(line);
}

// The plain line whenever it reads back as the same entry, else the escaped line.
QString lineFor(const DictionaryEntry& entry) {
    // Example: phrase "#tag" makes a plain line read back as a comment, and an empty canonical
    // reads back as the phrase, so both fall through to the escaped form.
    const QString plain = entry.phrase + u'\t' + entry.canonical;
    // A line break in either field would split the plain line, so such an entry is escaped without
    // a read-back.
    const bool oneLine =
        std::none_of(plain.begin(), plain.end(), [](QChar c) { return isLineBreak(c.unicode()); });
    if (oneLine) {
        const auto readBack = parseLine(plain);
        if (readBack && readBack->first == entry.phrase && readBack->second == entry.canonical) {
            return plain;
        }
    }
    return kEscapedMarker.toString() + escapeField(entry.phrase) + u'\t' +
           escapeField(entry.canonical);
}

}  // namespace

QString exportText(const std::vector<DictionaryEntry>& entries) {
    QString text;
    for (const DictionaryEntry& entry : entries) {
        // Entries keep their given order, and every line, the last included, ends with LF.
        text.append(lineFor(entry));
        text.append(u'\n');
    }
    return text;
}

std::vector<std::pair<QString, QString>> parse(const QString& text) {
    std::vector<std::pair<QString, QString>> pairs;
    // Lines that parseLine rejects (blank, comment, malformed escaped) are skipped, so one bad
    // line never fails the whole parse.
    forEachLine(text, [&pairs](QStringView line) {
        if (auto pair = parseLine(line)) {
            pairs.push_back(std::move(*pair));
        }
    });
    return pairs;
}

std::optional<QString> decode(const QByteArray& bytes) {
    // Stateless: a sequence cut off at the end is an error, not state kept for more bytes.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Any invalid or cut-short sequence fails the whole decode; nothing is replaced.
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

Result<QString> readFile(const QString& path) {
    // Every failure shows the same translated message; only the detail names the reason and the
    // path.
    const auto refuse = [&path](const QString& why) -> Result<QString> {
        return failure(
            ZemError::Code::unexpected,
            QCoreApplication::translate("DictionaryExporter", "Couldn't read that file."),
            QStringLiteral("dictionary import: %1: %2").arg(why, path));
    };
    // Called as the argument of refuse straight after the failing call, before anything else can
    // change errno.
    const auto systemError = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    // Converts the path to the file-system encoding that the POSIX calls below take.
    const QByteArray name = QFile::encodeName(path);

    // Looked at before opening: opening a device or a pipe may itself act or wait.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        return refuse(systemError());
    }
    // stat follows symbolic links, so a link to a regular file passes while directories, FIFOs,
    // sockets and devices are refused.
    if (!S_ISREG(info.st_mode)) {
        return refuse(QStringLiteral("not a regular file"));
    }
    // Early refusal by the reported size; the read loop applies the same cap again.
    if (info.st_size > maxFileBytes) {
        return refuse(QStringLiteral("larger than %1 bytes").arg(maxFileBytes));
    }
    // O_NONBLOCK keeps open from waiting if the path has become a FIFO since the stat, O_NOCTTY
    // stops a terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out
    // of child processes.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return refuse(systemError());
    }
    // Closes the descriptor on every return below.
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    // The path may have been swapped for something else since it was looked at.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return refuse(QStringLiteral("not a regular file"));
    }
    QByteArray bytes;
    // Only a capacity hint; the file may still grow or shrink while it is read.
    bytes.reserve(static_cast<qsizetype>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        // Reads 64 KiB at a time until end of file; a read interrupted by a signal is retried
        // rather than reported.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return refuse(systemError());
        }
        if (n == 0) {
            break;
        }
        // A file that grew since it was looked at is still held to the limit.
        if (bytes.size() + n > maxFileBytes) {
            return refuse(QStringLiteral("larger than %1 bytes").arg(maxFileBytes));
        }
        bytes.append(buffer, n);
    }
    // UTF-8 is checked last, over the complete contents.
    auto text = decode(bytes);
    if (!text) {
        return refuse(QStringLiteral("not UTF-8 text"));
    }
    return std::move(*text);
}

}  // namespace halvoro::DictionaryExporter
