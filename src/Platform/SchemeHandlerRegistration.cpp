#include "Platform/SchemeHandlerRegistration.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <algorithm>
#include <optional>

#include "Platform/AtomicFileWriter.h"

namespace halvoro::SchemeHandlerRegistration {

namespace {

constexpr char kDefaultsGroup[] = "[Default Applications]";

QStringList splitList(const QString& value, QChar separator) {
    return value.split(separator, Qt::SkipEmptyParts);
}

QStringList applicationFolders(const Folders& folders) {
    QStringList result{folders.dataHome + QStringLiteral("/applications")};
    for (const QString& dir : folders.dataDirs) {
        result.append(dir + QStringLiteral("/applications"));
    }
    return result;
}

// The keys of a desktop entry's main group, with the string escapes undone.
struct DesktopEntry {
    QString exec;
    QStringList mimeTypes;
    bool hidden = false;
};

QString unescapeValue(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            out += next == u's'   ? QChar(u' ')
                   : next == u'n' ? QChar(u'\n')
                   : next == u't' ? QChar(u'\t')
                   : next == u'r' ? QChar(u'\r')
                                  : next;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::optional<DesktopEntry> readEntry(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    DesktopEntry entry;
    bool inMain = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            inMain = line == u"[Desktop Entry]";
            continue;
        }
        if (!inMain || line.startsWith(u'#')) {
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            continue;
        }
        const QString key = line.left(equals).trimmed();
        const QString value = unescapeValue(line.mid(equals + 1).trimmed());
        if (key == u"Exec") {
            entry.exec = value;
        } else if (key == u"MimeType") {
            entry.mimeTypes = splitList(value, u';');
        } else if (key == u"Hidden") {
            entry.hidden = value == u"true";
        }
    }
    return entry;
}

// The program an Exec line starts: its first argument, unquoted.
QString execProgram(const QString& exec) {
    if (!exec.startsWith(u'"')) {
        return exec.section(u' ', 0, 0, QString::SectionSkipEmpty);
    }
    QString program;
    for (qsizetype i = 1; i < exec.size(); ++i) {
        if (exec[i] == u'\\' && i + 1 < exec.size()) {
            program += exec[++i];
        } else if (exec[i] == u'"') {
            break;
        } else {
            program += exec[i];
        }
    }
    return program;
}

QString canonical(const QString& program, const QStringList& path) {
    if (program.contains(u'/')) {
        return QFileInfo(program).canonicalFilePath();
    }
    for (const QString& dir : path) {
        const QFileInfo candidate(dir + u'/' + program);
        if (candidate.isFile() && candidate.isExecutable()) {
            return candidate.canonicalFilePath();
        }
    }
    return {};
}

// The Exec value: the path as it is when no character needs quoting (some openers read the
// program as the first word), otherwise quoted; then the string escape of the file format.
QString execLine(const QString& executable) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool plain = std::none_of(executable.begin(), executable.end(),
                                    [](QChar c) { return reserved.contains(c); });
    const QString path = QString(executable).replace(u'%', QStringLiteral("%%"));
    if (plain) {
        return path + QStringLiteral(" %u");
    }
    QString quoted;
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        }
        quoted += c;
    }
    return QStringLiteral("\"%1\" %u").arg(quoted).replace(u'\\', QStringLiteral("\\\\"));
}

struct Found {
    QString id;
    QString path;
};

// The first entry, in the folders' order, that declares the scheme and starts `program`.
std::optional<Found> entryStarting(const QString& program, const Folders& folders) {
    for (const QString& folder : applicationFolders(folders)) {
        const QDir dir(folder);
        for (const QString& name :
             dir.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {
            const QString path = dir.filePath(name);
            const auto entry = readEntry(path);
            if (entry && !entry->hidden &&
                entry->mimeTypes.contains(QLatin1StringView(kMimeType)) &&
                canonical(execProgram(entry->exec), folders.path) == program) {
                return Found{name, path};
            }
        }
    }
    return std::nullopt;
}

bool entryExists(const QString& id, const Folders& folders) {
    for (const QString& folder : applicationFolders(folders)) {
        const QString path = folder + u'/' + id;
        if (QFileInfo(path).isFile()) {
            const auto entry = readEntry(path);
            return entry && !entry->hidden;
        }
    }
    return false;
}

QStringList mimeappsFiles(const Folders& folders) {
    QStringList prefixes;
    for (const QString& desktop : folders.currentDesktops) {
        prefixes.append(desktop.toLower() + u'-');
    }
    prefixes.append(QString());
    QStringList files;
    const auto add = [&](const QString& folder) {
        for (const QString& prefix : prefixes) {
            files.append(folder + u'/' + prefix + QStringLiteral("mimeapps.list"));
        }
    };
    add(folders.configHome);
    for (const QString& dir : folders.configDirs) {
        add(dir);
    }
    add(folders.dataHome + QStringLiteral("/applications"));
    for (const QString& dir : folders.dataDirs) {
        add(dir + QStringLiteral("/applications"));
    }
    return files;
}

// The scheme's default handler: the first listed entry that exists, over the mimeapps.list
// files in the desktop's order.
std::optional<QString> currentDefault(const Folders& folders) {
    const QString key = QLatin1StringView(kMimeType) + u'=';
    for (const QString& path : mimeappsFiles(folders)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        bool inDefaults = false;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(u'[')) {
                inDefaults = line == QLatin1StringView(kDefaultsGroup);
            } else if (inDefaults && line.startsWith(key)) {
                for (const QString& id : splitList(line.mid(key.size()), u';')) {
                    if (entryExists(id.trimmed(), folders)) {
                        return id.trimmed();
                    }
                }
            }
        }
    }
    return std::nullopt;
}

// The user's mimeapps.list with the scheme's default set to `id`; every other line kept.
QByteArray withDefault(const QByteArray& current, const QString& id) {
    const QString key = QLatin1StringView(kMimeType) + u'=';
    const QString entry = key + id + u';';
    QStringList lines = QString::fromUtf8(current).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    qsizetype group = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(u'[')) {
            group = line == QLatin1StringView(kDefaultsGroup) ? i : -1;
        } else if (group >= 0 && line.startsWith(key)) {
            lines[i] = entry;
            return (lines.join(u'\n') + u'\n').toUtf8();
        }
    }
    const qsizetype header = lines.indexOf(QLatin1StringView(kDefaultsGroup));
    if (header >= 0) {
        lines.insert(header + 1, entry);
    } else {
        if (!lines.isEmpty()) {
            lines.append(QString());
        }
        lines.append(QLatin1StringView(kDefaultsGroup));
        lines.append(entry);
    }
    return (lines.join(u'\n') + u'\n').toUtf8();
}

}  // namespace

Folders Folders::fromEnvironment() {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = QDir::homePath();
    const auto folder = [&](const char* name, const QString& fallback) {
        const QString value = env.value(QString::fromLatin1(name));
        return value.isEmpty() ? fallback : value;
    };
    const auto list = [&](const char* name, const QString& fallback) {
        return splitList(folder(name, fallback), u':');
    };
    return Folders{folder("XDG_DATA_HOME", home + QStringLiteral("/.local/share")),
                   list("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")),
                   folder("XDG_CONFIG_HOME", home + QStringLiteral("/.config")),
                   list("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")),
                   splitList(env.value(QStringLiteral("XDG_CURRENT_DESKTOP")), u':'),
                   splitList(env.value(QStringLiteral("PATH")), u':')};
}

Outcome registerProgram(const QString& executable, const Folders& folders) {
    Outcome outcome;
    const QString program = QFileInfo(executable).canonicalFilePath();
    if (program.isEmpty()) {
        outcome.error = QStringLiteral("the program %1 is not there").arg(executable);
        return outcome;
    }
    const AtomicFileWriter writer;
    QString id;
    if (const auto found = entryStarting(program, folders)) {
        outcome.entry = Outcome::Entry::existing;
        outcome.entryPath = found->path;
        id = found->id;
    } else {
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(program.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
        id = QStringLiteral("halvoro-%1.desktop").arg(hash);
        const QString folder = folders.dataHome + QStringLiteral("/applications");
        outcome.entryPath = folder + u'/' + id;
        const QString content = QStringLiteral(
                                    "[Desktop Entry]\n"
                                    "Type=Application\n"
                                    "Name=Halvoro\n"
                                    "Comment=Dictate into any app\n"
                                    "Exec=%1\n"
                                    "Icon=halvoro\n"
                                    "Terminal=false\n"
                                    "NoDisplay=true\n"
                                    "MimeType=%2;\n"
                                    "StartupNotify=false\n")
                                    .arg(execLine(program), QLatin1StringView(kMimeType));
        if (!QDir().mkpath(folder)) {
            outcome.error = QStringLiteral("cannot create %1").arg(folder);
            return outcome;
        }
        if (auto written = writer.write(outcome.entryPath, content.toUtf8()); !written) {
            outcome.error = written.error();
            return outcome;
        }
        outcome.entry = Outcome::Entry::written;
    }

    if (const auto current = currentDefault(folders)) {
        outcome.handlerID = *current;
        outcome.handler = *current == id ? Outcome::Handler::ours : Outcome::Handler::other;
        return outcome;
    }
    const QString mimeapps = folders.configHome + QStringLiteral("/mimeapps.list");
    QByteArray current;
    if (QFile file(mimeapps); file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            outcome.error = QStringLiteral("cannot read %1").arg(mimeapps);
            return outcome;
        }
        current = file.readAll();
    }
    QDir().mkpath(folders.configHome);
    if (auto written = writer.write(mimeapps, withDefault(current, id)); !written) {
        outcome.error = written.error();
        return outcome;
    }
    outcome.handler = Outcome::Handler::registered;
    outcome.handlerID = id;
    return outcome;
}

QStringList describe(const Outcome& outcome) {
    QStringList lines;
    const QString mime = QLatin1StringView(kMimeType);
    switch (outcome.entry) {
        case Outcome::Entry::existing:
            lines.append(QStringLiteral("url scheme: desktop entry %1 starts this program")
                             .arg(outcome.entryPath));
            break;
        case Outcome::Entry::written:
            lines.append(QStringLiteral("url scheme: wrote desktop entry %1 for this program")
                             .arg(outcome.entryPath));
            break;
        case Outcome::Entry::failed:
            lines.append(QStringLiteral("url scheme: no desktop entry for this program: %1")
                             .arg(outcome.error));
            return lines;
    }
    switch (outcome.handler) {
        case Outcome::Handler::ours:
            lines.append(QStringLiteral("url scheme: %1 is already the handler of %2")
                             .arg(outcome.handlerID, mime));
            break;
        case Outcome::Handler::registered:
            lines.append(QStringLiteral("url scheme: registered %1 as the handler of %2")
                             .arg(outcome.handlerID, mime));
            break;
        case Outcome::Handler::other:
            lines.append(QStringLiteral("url scheme: %1 stays with %2, the handler already set")
                             .arg(mime, outcome.handlerID));
            break;
        case Outcome::Handler::failed:
            lines.append(QStringLiteral("url scheme: could not register the handler of %1: %2")
                             .arg(mime, outcome.error));
            break;
    }
    return lines;
}

}  // namespace halvoro::SchemeHandlerRegistration
