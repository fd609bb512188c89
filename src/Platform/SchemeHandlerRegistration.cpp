// GIO's headers first: they use names Qt defines as macros.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "Platform/SchemeHandlerRegistration.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/MimeappsEditor.h"
#include "Platform/UserFileEdit.h"

namespace halvoro::SchemeHandlerRegistration {

namespace {

constexpr char kEntryGroup[] = "Desktop Entry";
constexpr char kOwnPrefix[] = "halvoro-";

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
void unrefObject(GObject* object) {
    g_object_unref(object);
}
void freeList(GList* list) {
    g_list_free_full(list, g_object_unref);
}
using KeyFile = std::unique_ptr<GKeyFile, Deleter<GKeyFile, g_key_file_unref>>;
using Strings = std::unique_ptr<gchar*, Deleter<gchar*, g_strfreev>>;
using AppList = std::unique_ptr<GList, Deleter<GList, freeList>>;
struct AppInfo {
    std::unique_ptr<GObject, Deleter<GObject, unrefObject>> object;
    GAppInfo* get() const { return G_APP_INFO(object.get()); }
    explicit operator bool() const { return object != nullptr; }
};
AppInfo adopt(GAppInfo* info) {
    return AppInfo{std::unique_ptr<GObject, Deleter<GObject, unrefObject>>(G_OBJECT(info))};
}
AppInfo adopt(GDesktopAppInfo* info) {
    return AppInfo{std::unique_ptr<GObject, Deleter<GObject, unrefObject>>(G_OBJECT(info))};
}

QString text(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

QStringList fromStrv(const gchar* const* list) {
    QStringList result;
    for (; list && *list; ++list) {
        result.append(QFile::decodeName(*list));
    }
    return result;
}

// A character an entry's Exec value cannot carry through every opener: control characters
// break the file's lines, and "%" is a field code that GIO refuses even doubled.
std::optional<QChar> unsafeCharacter(const QString& path) {
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'%' ||
            c.category() == QChar::Other_Control) {
            return c;
        }
    }
    return std::nullopt;
}

// The mimeapps.list files of the desktop, in the order it reads them.
QStringList mimeappsFiles(const Folders& folders) {
    QStringList names;
    for (const QString& desktop : folders.currentDesktops) {
        names.append(desktop.toLower() + QStringLiteral("-mimeapps.list"));
    }
    names.append(QStringLiteral("mimeapps.list"));
    QStringList files;
    for (const QString& folder : QStringList{folders.configHome} + folders.configDirs) {
        for (const QString& name : names) {
            files.append(folder + u'/' + name);
        }
    }
    for (const QString& data : QStringList{folders.dataHome} + folders.dataDirs) {
        for (const QString& name : names) {
            files.append(data + QStringLiteral("/applications/") + name);
        }
    }
    return files;
}

// The files GIO opens to answer who handles a type; one that is not a regular file would
// block it (a FIFO) or feed it without end (a device).
std::optional<QString> irregularFileGioReads(const Folders& folders, const QString& ownEntry) {
    QStringList files = mimeappsFiles(folders) + QStringList{ownEntry};
    for (const QString& data : QStringList{folders.dataHome} + folders.dataDirs) {
        files.append(data + QStringLiteral("/applications/defaults.list"));
        files.append(data + QStringLiteral("/applications/mimeinfo.cache"));
    }
    for (const QString& file : files) {
        if (!isAbsentOrRegularFile(file)) {
            return file;
        }
    }
    return std::nullopt;
}

QString ownEntryID(const QString& program) {
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(program.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    return QStringLiteral("%1%2.desktop").arg(QLatin1StringView(kOwnPrefix), hash);
}

QString userApplications(const Folders& folders) {
    return folders.dataHome + QStringLiteral("/applications");
}

// The file as a key file; none when it is missing, irregular or unreadable.
KeyFile loadKeyFile(const QString& path) {
    const auto edit = UserFileEdit::open(path);
    if (!edit || !edit->exists()) {
        return {};
    }
    KeyFile file(g_key_file_new());
    const QByteArray& content = edit->content();
    if (!g_key_file_load_from_data(file.get(), content.constData(),
                                   static_cast<gsize>(content.size()), G_KEY_FILE_KEEP_COMMENTS,
                                   nullptr)) {
        return {};
    }
    return file;
}

// The program an Exec value starts, as a path: resolved through `path` when it has no
// folder; empty when it cannot be found.
QString programOf(const QString& exec, const QStringList& path) {
    int argc = 0;
    gchar** argv = nullptr;
    if (!g_shell_parse_argv(exec.toUtf8().constData(), &argc, &argv, nullptr)) {
        return {};
    }
    const Strings arguments(argv);
    if (argc < 1) {
        return {};
    }
    const QString program = QFile::decodeName(argv[0]);
    if (program.contains(u'/')) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.canonicalFilePath() : QString();
    }
    for (const QString& dir : path) {
        const QFileInfo candidate(dir + u'/' + program);
        if (candidate.isFile() && candidate.isExecutable()) {
            return candidate.canonicalFilePath();
        }
    }
    return {};
}

// Our entries whose program is gone (a build folder deleted, the program moved): GIO drops
// them, and a link would find nothing. Only regular files named as ours are touched.
QStringList removeStaleEntries(const Folders& folders) {
    QStringList removed;
    const QDir dir(userApplications(folders));
    for (const QString& name :
         dir.entryList({QString::fromLatin1(kOwnPrefix) + QStringLiteral("*.desktop")},
                       QDir::Files | QDir::NoSymLinks | QDir::Hidden)) {
        const QString path = dir.filePath(name);
        const KeyFile entry = loadKeyFile(path);
        if (!entry) {
            continue;
        }
        gchar* exec = g_key_file_get_string(entry.get(), kEntryGroup, "Exec", nullptr);
        const QString value = text(exec);
        g_free(exec);
        if (!value.isEmpty() && programOf(value, folders.path).isEmpty() && QFile::remove(path)) {
            removed.append(path);
        }
    }
    return removed;
}

// The Exec value: the path as it is when no character needs quoting (some openers read the
// program as the first word), otherwise quoted with the desktop entry's escapes. The key
// file's own string escapes are added when it is written.
QString execValue(const QString& program) {
    static const QString reserved = QStringLiteral(" \"'\\><~|&;$*?#()`");
    const bool plain =
        std::none_of(program.begin(), program.end(), [](QChar c) { return reserved.contains(c); });
    if (plain) {
        return program + QStringLiteral(" %u");
    }
    QString quoted;
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        }
        quoted += c;
    }
    return QStringLiteral("\"%1\" %u").arg(quoted);
}

QByteArray entryContent(const QString& program) {
    const KeyFile file(g_key_file_new());
    GKeyFile* f = file.get();
    g_key_file_set_string(f, kEntryGroup, "Type", "Application");
    g_key_file_set_string(f, kEntryGroup, "Name", "Halvoro");
    g_key_file_set_string(f, kEntryGroup, "Comment", "Dictate into any app");
    g_key_file_set_string(f, kEntryGroup, "Exec", execValue(program).toUtf8().constData());
    g_key_file_set_string(f, kEntryGroup, "Icon", "halvoro");
    g_key_file_set_boolean(f, kEntryGroup, "Terminal", FALSE);
    g_key_file_set_boolean(f, kEntryGroup, "NoDisplay", TRUE);
    const gchar* types[] = {kMimeType, nullptr};
    g_key_file_set_string_list(f, kEntryGroup, "MimeType", types, 1);
    g_key_file_set_boolean(f, kEntryGroup, "StartupNotify", FALSE);
    gsize length = 0;
    gchar* data = g_key_file_to_data(f, &length, nullptr);
    QByteArray result(data, static_cast<qsizetype>(length));
    g_free(data);
    return result;
}

QString idOf(GAppInfo* info) {
    return text(g_app_info_get_id(info));
}

// What GIO answers for the scheme, read once.
struct Handlers {
    QString defaultID;                 // empty: GIO names no handler
    QString startingID, startingPath;  // an entry that declares the scheme and starts this program
};

bool startsProgram(GAppInfo* info, const QString& program, const Folders& folders) {
    if (!G_IS_DESKTOP_APP_INFO(info)) {
        return false;
    }
    const char* const* types = g_app_info_get_supported_types(info);
    const char* commandLine = g_app_info_get_commandline(info);
    return types && g_strv_contains(types, kMimeType) && commandLine &&
           programOf(text(commandLine), folders.path) == program;
}

Handlers askGio(const QString& program, const QString& ownID, const Folders& folders) {
    Handlers handlers;
    // The candidates: the default, every entry GIO lists for the scheme (those the
    // applications folders' caches index), and ours, which may not be indexed yet.
    std::vector<AppInfo> candidates;
    if (AppInfo current = adopt(g_app_info_get_default_for_type(kMimeType, FALSE))) {
        handlers.defaultID = idOf(current.get());
        candidates.push_back(std::move(current));
    }
    const AppList all(g_app_info_get_all_for_type(kMimeType));
    for (GList* item = all.get(); item; item = item->next) {
        candidates.push_back(adopt(G_APP_INFO(g_object_ref(item->data))));
    }
    if (AppInfo own = adopt(g_desktop_app_info_new(ownID.toUtf8().constData()))) {
        candidates.push_back(std::move(own));
    }
    for (const AppInfo& info : candidates) {
        if (startsProgram(info.get(), program, folders)) {
            handlers.startingID = idOf(info.get());
            handlers.startingPath =
                QFile::decodeName(g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(info.get())));
            break;
        }
    }
    return handlers;
}

// GIO opens every file it reads with a blocking open, so a FIFO put in its way between any
// check of ours and its open would hold the thread for good: it is asked in a process of its
// own, killed past the deadline. The answer comes back as three NUL-ended fields.
constexpr char kQuestionFlag[] = "--url-scheme-handlers";
constexpr int kGioDeadlineMs = 5000;

std::expected<Handlers, QString> askGioInChild(const QString& program, const QString& ownID) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return std::unexpected(
            QStringLiteral("cannot ask GIO: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    QByteArray programArg = QFile::encodeName(program);
    QByteArray idArg = QFile::encodeName(ownID);
    char self[] = "/proc/self/exe";
    char flag[sizeof(kQuestionFlag)];
    std::memcpy(flag, kQuestionFlag, sizeof(kQuestionFlag));
    char* argv[] = {self, flag, programArg.data(), idArg.data(), nullptr};
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only calls safe after a fork in a threaded process. The child dies with this
        // process, so a quit never leaves it hanging on a FIFO.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int null = ::open("/dev/null", O_RDONLY);
        if (::getppid() != parent || null < 0 || ::dup2(null, 0) < 0 || ::dup2(pipeFds[1], 1) < 0) {
            ::_exit(127);
        }
        ::execv(self, argv);
        ::_exit(127);
    }
    const int spawnError = errno;
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        return std::unexpected(QStringLiteral("cannot ask GIO: %1")
                                   .arg(QString::fromLocal8Bit(std::strerror(spawnError))));
    }
    QByteArray answer;
    QElapsedTimer elapsed;
    elapsed.start();
    bool ended = false;
    while (!ended) {
        const qint64 left = kGioDeadlineMs - elapsed.elapsed();
        if (left <= 0) {
            break;
        }
        pollfd readable{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ended = true;
        } else {
            answer.append(buffer, got);
        }
    }
    ::close(pipeFds[0]);
    if (!ended) {
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended) {
        return std::unexpected(
            QStringLiteral("GIO did not answer within %1 s (a file it reads may be a FIFO or "
                           "on a file system that does not answer); the desktop's handlers "
                           "were not read")
                .arg(kGioDeadlineMs / 1000));
    }
    const QList<QByteArray> fields = answer.split('\0');
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || fields.size() != 4) {
        return std::unexpected(
            QStringLiteral("GIO could not be asked; the desktop's handlers were not read"));
    }
    return Handlers{QFile::decodeName(fields[0]), QFile::decodeName(fields[1]),
                    QFile::decodeName(fields[2])};
}

// The user's own "leave it": Hidden=true on the entry, or a Removed Associations line of
// the scheme naming it in any of the desktop's mimeapps.list files.
bool userOptedOut(const QString& id, const QString& path, const Folders& folders) {
    if (const KeyFile entry = loadKeyFile(path)) {
        if (g_key_file_get_boolean(entry.get(), kEntryGroup, "Hidden", nullptr)) {
            return true;
        }
    }
    const QByteArray wanted = id.toUtf8();
    for (const QString& file : mimeappsFiles(folders)) {
        const KeyFile list = loadKeyFile(file);
        if (!list) {
            continue;
        }
        const Strings removed(g_key_file_get_string_list(list.get(), "Removed Associations",
                                                         kMimeType, nullptr, nullptr));
        if (removed && g_strv_contains(removed.get(), wanted.constData())) {
            return true;
        }
    }
    return false;
}

std::expected<bool, QString> writeEntry(const QString& path, const QByteArray& content) {
    if (!QDir().mkpath(QFileInfo(path).path())) {
        return std::unexpected(QStringLiteral("cannot create %1").arg(QFileInfo(path).path()));
    }
    const auto edit = UserFileEdit::open(path, UserFileEdit::Found::replaced);
    if (!edit) {
        return std::unexpected(edit.error());
    }
    if (edit->exists() && edit->content() == content) {
        return false;
    }
    if (auto written = edit->replace(content); !written) {
        return std::unexpected(written.error());
    }
    return true;
}

// Temporary files a quit during an earlier registration left behind, known by our marker.
// Names without it ("mimeapps.list.XXXXXX") may be the user's own copies and stay.
void removeLeftovers(const Folders& folders) {
    UserFileEdit::removeLeftovers(userApplications(folders),
                                  QString::fromLatin1(kOwnPrefix) + QStringLiteral("*.desktop"));
    UserFileEdit::removeLeftovers(folders.configHome, QStringLiteral("mimeapps.list"));
}

// Whether GLib's key-file reader, which GIO reads the list with, takes `content`.
bool desktopReads(const QByteArray& content) {
    const KeyFile file(g_key_file_new());
    return g_key_file_load_from_data(file.get(), content.constData(),
                                     static_cast<gsize>(content.size()), G_KEY_FILE_NONE, nullptr);
}

std::expected<void, QString> setDefault(const Folders& folders, const QString& id) {
    if (!QDir().mkpath(folders.configHome)) {
        return std::unexpected(QStringLiteral("cannot create %1").arg(folders.configHome));
    }
    const QString list = folders.configHome + QStringLiteral("/mimeapps.list");
    // An edit the user saves between our read and our rename is read again once, not lost.
    for (int attempt = 0;; ++attempt) {
        const auto edit = UserFileEdit::open(list);
        if (!edit) {
            return std::unexpected(edit.error());
        }
        const QByteArray updated =
            MimeappsEditor::withDefault(edit->content(), kMimeType, id.toUtf8());
        if (edit->exists() && updated == edit->content()) {
            return {};
        }
        // A line added to a file the desktop cannot read (a byte-order mark, a line that is
        // no key) would be claimed and never read.
        if (!desktopReads(updated)) {
            return std::unexpected(
                QStringLiteral("%1 is unreadable to the desktop (a byte-order mark or a line "
                               "that is not a key); the handler was not set")
                    .arg(edit->target()));
        }
        auto replaced = edit->replace(updated);
        if (replaced || attempt > 0 || !edit->changedSinceRead()) {
            return replaced;
        }
    }
}

}  // namespace

Folders Folders::fromEnvironment() {
    return Folders{
        QFile::decodeName(g_get_user_data_dir()),
        fromStrv(g_get_system_data_dirs()),
        QFile::decodeName(g_get_user_config_dir()),
        fromStrv(g_get_system_config_dirs()),
        QString::fromUtf8(qgetenv("XDG_CURRENT_DESKTOP")).split(u':', Qt::SkipEmptyParts),
        QFile::decodeName(qgetenv("PATH")).split(u':', Qt::SkipEmptyParts)};
}

Outcome registerProgram(const QString& executable, const Folders& folders) {
    Outcome outcome;
    const QString program = QFileInfo(executable).canonicalFilePath();
    if (program.isEmpty()) {
        outcome.error = QStringLiteral("the program %1 is not there").arg(executable);
        return outcome;
    }
    if (const auto c = unsafeCharacter(program)) {
        outcome.entry = Outcome::Entry::skipped;
        outcome.error = QStringLiteral(
                            "the program's path has a character a desktop entry cannot carry "
                            "(U+%1); move the program to a folder without it")
                            .arg(c->unicode(), 4, 16, QChar(u'0'));
        return outcome;
    }
    const QString ownID = ownEntryID(program);
    if (const auto file =
            irregularFileGioReads(folders, userApplications(folders) + u'/' + ownID)) {
        outcome.entry = Outcome::Entry::skipped;
        outcome.error =
            QStringLiteral("%1 is not a regular file; the desktop's handlers were not read")
                .arg(*file);
        return outcome;
    }
    removeLeftovers(folders);
    outcome.removed = removeStaleEntries(folders);

    // GIO builds its index of the folders at the first question and refreshes it only on
    // a file-monitor event: ask before writing.
    const auto asked = askGioInChild(program, ownID);
    if (!asked) {
        outcome.entry = Outcome::Entry::skipped;
        outcome.error = asked.error();
        return outcome;
    }
    const Handlers& handlers = *asked;
    const bool found = !handlers.startingID.isEmpty();
    const QString id = found ? handlers.startingID : ownID;
    outcome.entryPath = found ? handlers.startingPath : userApplications(folders) + u'/' + id;
    if (userOptedOut(id, outcome.entryPath, folders)) {
        outcome.entry = Outcome::Entry::existing;
        outcome.handler = Outcome::Handler::optedOut;
        outcome.handlerID = id;
        return outcome;
    }
    if (found && id != ownID) {
        outcome.entry = Outcome::Entry::existing;
    } else {
        const auto written = writeEntry(outcome.entryPath, entryContent(program));
        if (!written) {
            outcome.error = written.error();
            return outcome;
        }
        outcome.entry = *written ? Outcome::Entry::written : Outcome::Entry::existing;
    }

    if (!handlers.defaultID.isEmpty()) {
        outcome.handlerID = handlers.defaultID;
        outcome.handler =
            handlers.defaultID == id ? Outcome::Handler::ours : Outcome::Handler::other;
        return outcome;
    }
    if (auto set = setDefault(folders, id); !set) {
        outcome.error = set.error();
        return outcome;
    }
    outcome.handler = Outcome::Handler::registered;
    outcome.handlerID = id;
    return outcome;
}

std::optional<int> answerIfAsked(int argc, char** argv) {
    if (argc != 4 || std::strcmp(argv[1], kQuestionFlag) != 0) {
        return std::nullopt;
    }
    const Handlers handlers =
        askGio(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]), Folders::fromEnvironment());
    QByteArray answer;
    for (const QString& field : {handlers.defaultID, handlers.startingID, handlers.startingPath}) {
        answer += QFile::encodeName(field) + '\0';
    }
    const bool written = std::fwrite(answer.constData(), 1, static_cast<size_t>(answer.size()),
                                     stdout) == static_cast<size_t>(answer.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

QStringList describe(const Outcome& outcome) {
    QStringList lines;
    const QString mime = QLatin1StringView(kMimeType);
    for (const QString& path : outcome.removed) {
        lines.append(QStringLiteral("url scheme: removed %1, whose program is gone").arg(path));
    }
    switch (outcome.entry) {
        case Outcome::Entry::existing:
            lines.append(QStringLiteral("url scheme: desktop entry %1 starts this program")
                             .arg(outcome.entryPath));
            break;
        case Outcome::Entry::written:
            lines.append(QStringLiteral("url scheme: wrote desktop entry %1 for this program")
                             .arg(outcome.entryPath));
            break;
        case Outcome::Entry::skipped:
            lines.append(QStringLiteral("url scheme: not registered: %1").arg(outcome.error));
            return lines;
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
        case Outcome::Handler::optedOut:
            lines.append(QStringLiteral("url scheme: %1 is hidden or removed from %2 by the "
                                        "user; nothing registered")
                             .arg(outcome.handlerID, mime));
            break;
        case Outcome::Handler::failed:
            lines.append(QStringLiteral("url scheme: could not register the handler of %1: %2")
                             .arg(mime, outcome.error));
            break;
    }
    return lines;
}

}  // namespace halvoro::SchemeHandlerRegistration
