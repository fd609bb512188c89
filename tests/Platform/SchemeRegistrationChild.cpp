// One registration, or one question to GIO, in a process of its own: GIO reads the XDG
// folders once per process, so each step of a test needs a fresh one.
//   scheme_registration_child register <program>   prints the log lines
//   scheme_registration_child query                 prints the scheme's handler and its Exec
//   scheme_registration_child register-edited <program>
//       registers while the user saves an edit to mimeapps.list between its read and its rename
#include <gio/gio.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstring>

#include "Platform/SchemeHandlerRegistration.h"
#include "Platform/UserFileEdit.h"

int main(int argc, char** argv) {
    namespace Registration = halvoro::SchemeHandlerRegistration;
    if (const auto code = Registration::answerIfAsked(argc, argv)) {
        return *code;
    }
    const bool edited = argc == 3 && std::strcmp(argv[1], "register-edited") == 0;
    if (edited) {
        // Once per file, as an editor saves: a new file renamed over the old one.
        halvoro::UserFileEdit::beforeReplace() =
            [saved = QStringList()](const QString& target) mutable {
                if (!target.endsWith(QStringLiteral("/mimeapps.list")) || saved.contains(target)) {
                    return;
                }
                saved.append(target);
                QFile current(target);
                QByteArray content = current.open(QIODevice::ReadOnly) ? current.readAll() : "";
                current.close();
                QFile next(target + QStringLiteral(".editor"));
                if (next.open(QIODevice::WriteOnly)) {
                    next.write(content + "# saved by the user\n");
                    next.close();
                    QFile::remove(target);
                    next.rename(target);
                }
            };
    }
    if (argc == 3 && (edited || std::strcmp(argv[1], "register") == 0)) {
        const Registration::Outcome outcome = Registration::registerProgram(
            QString::fromLocal8Bit(argv[2]), Registration::Folders::fromEnvironment());
        for (const QString& line : Registration::describe(outcome)) {
            std::printf("%s\n", line.toUtf8().constData());
        }
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "query") == 0) {
        GAppInfo* info = g_app_info_get_default_for_type(Registration::kMimeType, FALSE);
        if (info) {
            std::printf("%s\n%s\n", g_app_info_get_id(info), g_app_info_get_commandline(info));
            g_object_unref(info);
        }
        return 0;
    }
    std::fprintf(stderr, "usage: %s register <program> | query\n", argv[0]);
    return 2;
}
