// Registering the program for "halvoro://" links on scratch XDG folders. GIO reads the
// folders once per process, so every registration and every question of what GIO then
// answers for the scheme (as `gio mime x-scheme-handler/halvoro` does) runs in a child.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

namespace halvoro {
namespace {

constexpr int kChildTimeoutMs = 15'000;

class SchemeHandlerRegistrationTest : public testing::Test {
  public:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    QString path(const QString& relative) const { return root.filePath(relative); }

    void makeProgram(const QString& relative) {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("#!/bin/sh\n");
        out.close();
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void write(const QString& relative, const QByteArray& content, mode_t mode = 0644) {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        ::chmod(QFile::encodeName(file).constData(), mode);
    }
    QByteArray read(const QString& relative) const {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    mode_t modeOf(const QString& relative) const {
        struct stat status {};
        ::lstat(QFile::encodeName(path(relative)).constData(), &status);
        return status.st_mode;
    }
    QStringList userEntries() const {
        return QDir(path("data/applications")).entryList({"*.desktop"}, QDir::Files);
    }

    // Runs the child with the scratch folders; fails the test when it does not finish.
    // `withoutOverride`: as an account that folder modes bind, root included.
    QString child(const QStringList& arguments, bool withoutOverride = false) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", path("home"));
        env.insert("XDG_DATA_HOME", path("data"));
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_DATA_DIRS", path("system"));
        env.insert("XDG_CONFIG_DIRS", path("xdg"));
        env.insert("XDG_CACHE_HOME", path("cache"));
        env.insert("PATH", path("bin") + ":/usr/bin:/bin");
        env.insert("GIO_USE_VFS", "local");
        env.remove("XDG_CURRENT_DESKTOP");
        if (clockAheadSecs > 0) {
            env.insert("LD_PRELOAD", CLOCK_AHEAD);
            env.insert("CLOCK_AHEAD_SECS", QString::number(clockAheadSecs));
            // The sanitizers' runtime need not come first for this.
            env.insert("ASAN_OPTIONS",
                       env.value("ASAN_OPTIONS") + QStringLiteral(":verify_asan_link_order=0"));
        }
        process.setProcessEnvironment(env);
        if (withoutOverride && ::geteuid() == 0) {
            process.start("setpriv", QStringList{"--bounding-set=-dac_override,-dac_read_search",
                                                 SCHEME_REGISTRATION_CHILD} +
                                         arguments);
        } else {
            process.start(SCHEME_REGISTRATION_CHILD, arguments);
        }
        if (!process.waitForFinished(kChildTimeoutMs)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the child did not finish: " << arguments.join(' ').toStdString();
            return {};
        }
        return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    }
    QString registerProgram(const QString& relative) { return child({"register", path(relative)}); }
    // The handler GIO answers for the scheme from a fresh process: its id, or empty.
    QString handler() { return child({"query"}).section(u'\n', 0, 0); }
    QString handlerCommand() { return child({"query"}).section(u'\n', 1, 1); }

    QTemporaryDir root;
    // How far ahead of the test the child's clock runs: files made now look that old.
    int clockAheadSecs = 0;
};

const QByteArray vendorEntry =
    "[Desktop Entry]\nType=Application\nName=Vendor\nExec=/bin/true %u\n"
    "MimeType=x-scheme-handler/halvoro;\n";

// A build tree's program: its own entry, hidden from menus, becomes the handler; a second
// start changes nothing.
TEST_F(SchemeHandlerRegistrationTest, RegistersOnceAndGioAnswersWithIt) {
    makeProgram("build tree/halvoro");
    const QString log = registerProgram("build tree/halvoro");
    ASSERT_EQ(userEntries().size(), 1) << log.toStdString();
    const QString id = userEntries().first();
    EXPECT_TRUE(log.contains("registered " + id)) << log.toStdString();
    const QByteArray entry = read("data/applications/" + id);
    EXPECT_TRUE(entry.contains("NoDisplay=true\n")) << entry.toStdString();
    EXPECT_EQ(read("config/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/halvoro=" + id.toUtf8() + ";\n");
    EXPECT_EQ(handler(), id);

    const QByteArray before = read("config/mimeapps.list");
    const QString again = registerProgram("build tree/halvoro");
    EXPECT_TRUE(again.contains(id + " is already the handler")) << again.toStdString();
    EXPECT_EQ(read("config/mimeapps.list"), before);
    EXPECT_EQ(read("data/applications/" + id), entry);
}

// The program moved: the old entry is removed, the new one takes the scheme.
TEST_F(SchemeHandlerRegistrationTest, AMovedProgramTakesTheSchemeAgain) {
    makeProgram("A/halvoro");
    registerProgram("A/halvoro");
    ASSERT_EQ(userEntries().size(), 1);
    const QString old = userEntries().first();
    ASSERT_TRUE(QDir(path("A")).removeRecursively());
    makeProgram("B/halvoro");
    const QString log = registerProgram("B/halvoro");
    EXPECT_TRUE(log.contains("removed")) << log.toStdString();
    ASSERT_EQ(userEntries().size(), 1) << log.toStdString();
    EXPECT_NE(userEntries().first(), old);
    EXPECT_EQ(handler(), userEntries().first());
    EXPECT_TRUE(handlerCommand().contains(path("B/halvoro"))) << handlerCommand().toStdString();
}

// Exec quoting survives every character a folder name may hold but these, which an entry
// cannot carry: the program is then not registered, and the log says why.
TEST_F(SchemeHandlerRegistrationTest, PathsAnEntryCannotCarryAreNotRegistered) {
    for (const QString& folder : {QStringLiteral("inj\nExec=touch PWNED\nX-Rest="),
                                  QStringLiteral("tab\there"), QStringLiteral("100%u")}) {
        SCOPED_TRACE(folder.toStdString());
        makeProgram(folder + "/halvoro");
        const QString log = registerProgram(folder + "/halvoro");
        EXPECT_TRUE(log.contains("not registered: the program's path has a character"))
            << log.toStdString();
        EXPECT_TRUE(userEntries().isEmpty());
        EXPECT_EQ(handler(), "");
    }
    // Quotes, "$", a backslash and a backtick are quoted, and GIO reads the path back.
    makeProgram("q \"it\" $HOME \\ `x`/halvoro");
    registerProgram("q \"it\" $HOME \\ `x`/halvoro");
    ASSERT_EQ(userEntries().size(), 1);
    EXPECT_EQ(handler(), userEntries().first());
    EXPECT_EQ(handlerCommand(), "\"" + path("q \\\"it\\\" \\$HOME \\\\ \\`x\\`/halvoro") + "\" %u");
}

// A choice the desktop reads is the user's: kept, byte for byte.
TEST_F(SchemeHandlerRegistrationTest, TheUsersChoiceAsTheDesktopReadsItIsKept) {
    struct Case {
        const char* name;
        const char* file;
        QByteArray content;
    };
    const Case cases[] = {
        {"an entry in a subfolder", "config/mimeapps.list",
         "[Default Applications]\nx-scheme-handler/halvoro=vendor-app.desktop;\n"},
        {"only in Added Associations", "config/mimeapps.list",
         "[Added Associations]\nx-scheme-handler/halvoro=vendor-app.desktop;\n"},
        {"a key with spaces", "config/mimeapps.list",
         "[Default Applications]\nx-scheme-handler/halvoro = vendor-app.desktop\n"},
        {"a system-wide default", "xdg/mimeapps.list",
         "[Default Applications]\nx-scheme-handler/halvoro=vendor-app.desktop\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
        write("system/applications/vendor/app.desktop", vendorEntry);
        write(c.file, c.content);
        makeProgram("build/halvoro");
        const QString log = registerProgram("build/halvoro");
        EXPECT_TRUE(log.contains("stays with vendor-app.desktop")) << log.toStdString();
        EXPECT_EQ(read(c.file), c.content);
        EXPECT_EQ(handler(), "vendor-app.desktop");
    }
}

// Hidden=true on our entry, or a Removed Associations line naming it, opts out for good:
// neither file changes, and nothing makes the entry the handler again.
TEST_F(SchemeHandlerRegistrationTest, TheUsersOptOutIsKept) {
    struct OptOut {
        const char* name;
        std::function<void(SchemeHandlerRegistrationTest&, const QString&)> apply;
    };
    const OptOut optOuts[] = {
        {"Hidden=true on the entry",
         [](auto& t, const QString& id) {
             t.write("data/applications/" + id,
                     t.read("data/applications/" + id) + "Hidden=true\n");
         }},
        {"a Removed Associations line instead of the default",
         [](auto& t, const QString& id) {
             t.write("config/mimeapps.list",
                     "[Removed Associations]\nx-scheme-handler/halvoro=" + id.toUtf8() + ";\n");
         }},
    };
    for (const OptOut& optOut : optOuts) {
        SCOPED_TRACE(optOut.name);
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
        makeProgram("build/halvoro");
        registerProgram("build/halvoro");
        ASSERT_EQ(userEntries().size(), 1);
        const QString id = userEntries().first();
        optOut.apply(*this, id);
        const QByteArray entry = read("data/applications/" + id);
        const QByteArray mimeapps = read("config/mimeapps.list");
        const QString log = registerProgram("build/halvoro");
        EXPECT_TRUE(log.contains("hidden or removed")) << log.toStdString();
        EXPECT_EQ(read("data/applications/" + id), entry);
        EXPECT_EQ(read("config/mimeapps.list"), mimeapps);
        if (!mimeapps.contains("[Default Applications]")) {
            EXPECT_EQ(handler(), "");
        }
    }
}

// The user's file: its bytes, line endings and mode kept; a link followed once; anything
// but a regular file with a write bit left alone, without a hang.
TEST_F(SchemeHandlerRegistrationTest, TheUsersFileIsEditedSafely) {
    struct Case {
        const char* name;
        std::function<void(SchemeHandlerRegistrationTest&)> arrange;
        bool registered;
        const char* file;  // what to read afterwards
        QByteArray after;  // its bytes; "<id>" is our entry
        mode_t mode;       // its mode afterwards (0: not checked)
    };
    const QByteArray crlf =
        "[Added Associations]\r\na/b=c.desktop;\r\n\r\n[Default Applications] \r\ntext/html=b;\r\n";
    const QByteArray latin1 = "# caf\xe9\n[Default Applications]\ntext/html=b;\n";
    const Case cases[] = {
        {"no write bit: left alone",
         [](auto& t) { t.write("config/mimeapps.list", "# mine\n", 0444); }, false,
         "config/mimeapps.list", "# mine\n", S_IFREG | 0444},
        {"CRLF, a header with a trailing space, mode 0664",
         [&](auto& t) { t.write("config/mimeapps.list", crlf, 0664); }, true,
         "config/mimeapps.list",
         "[Added Associations]\r\na/b=c.desktop;\r\n\r\n[Default Applications] \r\n"
         "x-scheme-handler/halvoro=<id>;\r\ntext/html=b;\r\n",
         S_IFREG | 0664},
        {"bytes that are not UTF-8", [&](auto& t) { t.write("config/mimeapps.list", latin1); },
         true, "config/mimeapps.list",
         "# caf\xe9\n[Default Applications]\nx-scheme-handler/halvoro=<id>;\ntext/html=b;\n",
         S_IFREG | 0644},
        {"a link is followed once and stays a link",
         [](auto& t) {
             t.write("dotfiles/mimeapps.list", "# dot\n", 0640);
             QDir().mkpath(t.path("config"));
             QFile::link("../dotfiles/mimeapps.list", t.path("config/mimeapps.list"));
         },
         true, "dotfiles/mimeapps.list",
         "# dot\n\n[Default Applications]\nx-scheme-handler/halvoro=<id>;\n", S_IFREG | 0640},
        {"a chain of two links: left alone",
         [](auto& t) {
             t.write("dotfiles/real.list", "# real\n");
             QFile::link(t.path("dotfiles/real.list"), t.path("dotfiles/middle.list"));
             QDir().mkpath(t.path("config"));
             QFile::link(t.path("dotfiles/middle.list"), t.path("config/mimeapps.list"));
         },
         false, "dotfiles/real.list", "# real\n", S_IFREG | 0644},
        {"a FIFO: GIO is not asked",
         [](auto& t) {
             QDir().mkpath(t.path("config"));
             ::mkfifo(QFile::encodeName(t.path("config/mimeapps.list")).constData(), 0644);
         },
         false, "", "", 0},
        {"a link to /dev/zero: GIO is not asked",
         [](auto& t) {
             QDir().mkpath(t.path("config"));
             QFile::link("/dev/zero", t.path("config/mimeapps.list"));
         },
         false, "", "", 0},
        {"a FIFO as the applications cache: GIO is not asked",
         [](auto& t) {
             QDir().mkpath(t.path("system/applications"));
             ::mkfifo(QFile::encodeName(t.path("system/applications/mimeinfo.cache")).constData(),
                      0644);
         },
         false, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
        c.arrange(*this);
        makeProgram("build/halvoro");
        const QString log = registerProgram("build/halvoro");
        const QString id =
            "halvoro-" + log.section("halvoro-", 1, 1).section(".desktop", 0, 0) + ".desktop";
        EXPECT_EQ(log.contains("registered " + id), c.registered) << log.toStdString();
        if (*c.file) {
            EXPECT_EQ(read(c.file), QByteArray(c.after).replace("<id>", id.toUtf8()));
            EXPECT_EQ(modeOf(c.file), c.mode);
        }
        if (c.registered) {
            EXPECT_EQ(handler(), id);
            EXPECT_EQ(QFileInfo(path("config/mimeapps.list")).isSymLink(),
                      QString(c.name).contains("link"));
        } else if (!*c.file) {
            EXPECT_TRUE(log.contains("is not a regular file")) << log.toStdString();
        }
    }
}

// What other programs leave in the desktop's folders never hangs the registration and
// never makes it claim what the desktop will not read.
TEST_F(SchemeHandlerRegistrationTest, TheDesktopsFoldersNeverHangOrMisleadIt) {
    struct Case {
        const char* name;
        std::function<void(SchemeHandlerRegistrationTest&)> arrange;
        const char* said;  // in the log
        bool registered;
    };
    const Case cases[] = {
        {"an entry for the scheme that is a FIFO",
         [](auto& t) {
             t.write("system/applications/mimeinfo.cache",
                     "[MIME Cache]\nx-scheme-handler/halvoro=stuck.desktop;\n");
             ::mkfifo(QFile::encodeName(t.path("system/applications/stuck.desktop")).constData(),
                      0644);
         },
         "GIO did not answer", false},
        {"a data folder this account cannot enter counts as absent",
         [](auto& t) {
             t.write("system/applications/mimeinfo.cache", "[MIME Cache]\n");
             ::chmod(QFile::encodeName(t.path("system")).constData(), 0);
         },
         "registered halvoro-", true},
        {"a mimeapps.list that starts with a byte-order mark",
         [](auto& t) {
             t.write("config/mimeapps.list", "\xEF\xBB\xBF[Default Applications]\ntext/html=b;\n");
         },
         "is unreadable to the desktop", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::chmod(QFile::encodeName(path("system")).constData(), 0755);
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
        c.arrange(*this);
        const QByteArray mimeapps = read("config/mimeapps.list");
        makeProgram("build/halvoro");
        const QString log = child({"register", path("build/halvoro")}, true);
        EXPECT_TRUE(log.contains(c.said)) << log.toStdString();
        EXPECT_EQ(log.contains("registered halvoro-"), c.registered) << log.toStdString();
        if (!c.registered) {
            EXPECT_EQ(read("config/mimeapps.list"), mimeapps);
        }
    }
    ::chmod(QFile::encodeName(path("system")).constData(), 0755);
}

// Our own desktop entry is a file of ours: whatever stands at its name is replaced, and the
// file a link or a second name points to keeps every byte.
TEST_F(SchemeHandlerRegistrationTest, OurEntryIsNeverWrittenThroughALink) {
    makeProgram("build/halvoro");
    registerProgram("build/halvoro");
    ASSERT_EQ(userEntries().size(), 1);
    const QString id = userEntries().first();
    const QByteArray entry = read("data/applications/" + id);
    const QString entryPath = path("data/applications/" + id);
    const QByteArray notes = "my notes\n";
    for (const char* how : {"symbolic link", "hard link"}) {
        SCOPED_TRACE(how);
        write("home/notes.txt", notes);
        QFile::remove(entryPath);
        if (QByteArray(how) == "hard link") {
            ASSERT_EQ(::link(QFile::encodeName(path("home/notes.txt")).constData(),
                             QFile::encodeName(entryPath).constData()),
                      0);
        } else {
            ASSERT_TRUE(QFile::link(path("home/notes.txt"), entryPath));
        }
        const QString log = registerProgram("build/halvoro");
        EXPECT_TRUE(log.contains("wrote desktop entry")) << log.toStdString();
        EXPECT_EQ(read("home/notes.txt"), notes);
        EXPECT_FALSE(QFileInfo(entryPath).isSymLink());
        EXPECT_EQ(read("data/applications/" + id), entry);
    }
}

// A quit during an earlier registration left our temporary files: they go. The user's own
// files beside mimeapps.list, however much they look like a temporary file's name and however
// old, stay; so does anything at our marker's name that we never make. An edit the user saves
// while we register is read again, not lost.
TEST_F(SchemeHandlerRegistrationTest, LeftoversGoAndTheUsersFilesAndEditAreKept) {
    write("config/mimeapps.list", "# mine\n");
    write("config/mimeapps.list.halvoro-Ab12Cd", "[Default Applications]\n");
    write("data/applications/halvoro-0badf00d.desktop.halvoro-Zz99Yy", "[Desktop Entry]\n");
    const QStringList usersConfig = {"mimeapps.list.Xx11Yy", "mimeapps.list.backup",
                                     "mimeapps.list.orig01", "other.list.Ab12Cd",
                                     "notes.halvoro-draft1", "mimeapps.list.halvoro-Ab12Cd.txt"};
    for (const QString& name : usersConfig) {
        write("config/" + name, "the user's " + name.toUtf8() + "\n");
    }
    // Only names of ours that we never make: a link, and a file with a second name.
    ASSERT_TRUE(QFile::link(path("config/mimeapps.list.backup"),
                            path("config/mimeapps.list.halvoro-Ln12Ab")));
    ASSERT_EQ(::link(QFile::encodeName(path("config/other.list.Ab12Cd")).constData(),
                     QFile::encodeName(path("config/mimeapps.list.halvoro-Hl12Ab")).constData()),
              0);
    // An earlier version's name for an entry's temporary file, and a user's file of its shape.
    write("data/applications/halvoro-0badf00d.desktop.Qq77Rr", "[Desktop Entry]\n");
    makeProgram("build/halvoro");
    clockAheadSecs = 120;
    const QString log = child({"register-edited", path("build/halvoro")});
    const QString id =
        "halvoro-" + log.section("halvoro-", 1, 1).section(".desktop", 0, 0) + ".desktop";
    EXPECT_TRUE(log.contains("registered " + id)) << log.toStdString();
    EXPECT_EQ(read("config/mimeapps.list"),
              "# mine\n# saved by the user\n\n[Default Applications]\n"
              "x-scheme-handler/halvoro=" +
                  id.toUtf8() + ";\n");
    QStringList expected =
        usersConfig + QStringList{"mimeapps.list", "mimeapps.list.halvoro-Hl12Ab",
                                  "mimeapps.list.halvoro-Ln12Ab"};
    expected.sort();
    EXPECT_EQ(QDir(path("config")).entryList(QDir::Files | QDir::System, QDir::Name), expected);
    for (const QString& name : usersConfig) {
        EXPECT_EQ(read("config/" + name), "the user's " + name.toUtf8() + "\n")
            << name.toStdString();
    }
    EXPECT_EQ(userEntries(), QStringList{id});
    QStringList entries{"halvoro-0badf00d.desktop.Qq77Rr", id};
    entries.sort();
    EXPECT_EQ(QDir(path("data/applications")).entryList(QDir::Files, QDir::Name), entries);
    EXPECT_EQ(handler(), id);
}

}  // namespace
}  // namespace halvoro
