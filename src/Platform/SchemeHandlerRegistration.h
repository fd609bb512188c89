#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace halvoro {

// Makes the running program reachable through "halvoro://" links (the browser sign-in ends on
// one) on a freedesktop desktop. Who handles the scheme is asked of GIO, which reads the
// desktop's own rules (entries in subfolders, Added and Removed Associations, Hidden
// entries, entries whose program is gone):
// - entries of ours ("halvoro-*.desktop") whose program is gone are removed;
// - when no entry that GIO lists for the scheme starts this very program, one is written to
//   the user's applications folder, named after the program's path so that builds in
//   several folders do not overwrite each other, hidden from menus;
// - when GIO names no handler, that entry becomes the default in the user's mimeapps.list
//   (one line added; every other byte of the file kept). A handler the user chose, or the
//   user's Hidden=true or Removed Associations line on our entry, is kept as it is.
// The user's mimeapps.list is edited in place of the file it names (a link followed once);
// nothing is written to a file that is not a regular file, is a link to a link, or has no
// write bit, nor claimed in one the desktop cannot read. Our entry is a file of ours: made
// anew beside its name and renamed over whatever stood there. GIO is asked in a child
// process killed past a deadline, since its own open blocks on a FIFO; a folder this account
// cannot enter counts as absent. A program path with a control character or "%" is not
// registered: an entry cannot carry it safely.
// File work only; call it off the main thread.
namespace SchemeHandlerRegistration {

inline constexpr char kMimeType[] = "x-scheme-handler/halvoro";

// The XDG folders and the search path, as the desktop reads them.
struct Folders {
    QString dataHome;
    QStringList dataDirs;
    QString configHome;
    QStringList configDirs;
    QStringList currentDesktops;  // XDG_CURRENT_DESKTOP, for "<desktop>-mimeapps.list"
    QStringList path;             // PATH, to resolve an Exec without a folder

    // As GLib reads them from the environment, with the XDG defaults for unset variables.
    static Folders fromEnvironment();
};

struct Outcome {
    enum class Entry { existing, written, skipped, failed };
    enum class Handler { ours, registered, other, optedOut, failed };
    Entry entry = Entry::failed;
    QString entryPath;  // the entry that starts this program
    Handler handler = Handler::failed;
    QString handlerID;    // the scheme's default after the call ("other": the user's choice)
    QStringList removed;  // stale entries of ours that were removed
    QString error;        // what failed or why nothing was done, for the log
};

Outcome registerProgram(const QString& executable, const Folders& folders);

// GIO is asked in a child process: the program started again with a flag. At the top of
// `main`: when the arguments are that question, answers it and gives the exit code.
std::optional<int> answerIfAsked(int argc, char** argv);

// The log lines that say what `registerProgram` did.
QStringList describe(const Outcome& outcome);

}  // namespace SchemeHandlerRegistration

}  // namespace halvoro
