#pragma once

#include <QString>
#include <QStringList>

namespace halvoro {

// Makes the running program reachable through "halvoro://" links (the browser sign-in ends on
// one) on a freedesktop desktop:
// - when no desktop entry in the applications folders declares the scheme and starts this
//   very program, it writes one to the user's applications folder, named after the
//   program's path so that builds in several folders do not overwrite each other, hidden
//   from menus;
// - when no default handler of the scheme is set in any mimeapps.list (or the one set names
//   an entry that no longer exists), it makes that entry the default in the user's
//   mimeapps.list. A handler the user chose is never replaced.
// An installed program whose entry starts it (by path or through PATH) writes nothing.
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

    // From the environment, with the XDG defaults for unset variables.
    static Folders fromEnvironment();
};

struct Outcome {
    enum class Entry { existing, written, failed };
    enum class Handler { ours, registered, other, failed };
    Entry entry = Entry::failed;
    QString entryPath;  // the entry that starts this program
    Handler handler = Handler::failed;
    QString handlerID;  // the scheme's default after the call ("other": the user's choice)
    QString error;      // what failed, for the log
};

Outcome registerProgram(const QString& executable, const Folders& folders);

// The log lines that say what `registerProgram` did.
QStringList describe(const Outcome& outcome);

}  // namespace SchemeHandlerRegistration

}  // namespace halvoro
