// Registering the program for "halvoro://" links, on private XDG folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "Platform/SchemeHandlerRegistration.h"

namespace halvoro {
namespace {

namespace Registration = SchemeHandlerRegistration;
using Outcome = Registration::Outcome;

class SchemeHandlerRegistrationTest : public testing::Test {
  public:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        folders = {root.filePath("data"),
                   {root.filePath("system")},
                   root.filePath("config"),
                   {root.filePath("xdg")},
                   {},
                   {root.filePath("bin")}};
        program = root.filePath("build tree/halvoro");
        makeProgram(program);
    }

    static void makeProgram(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void write(const QString& relative, const QByteArray& content) {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray read(const QString& relative) const {
        QFile file(root.filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList userEntries() const {
        return QDir(root.filePath("data/applications")).entryList({"*.desktop"}, QDir::Files);
    }

    QTemporaryDir root;
    Registration::Folders folders;
    QString program;
};

// A build tree's program: its own entry (path quoted, hidden from menus) and the default.
TEST_F(SchemeHandlerRegistrationTest, WritesAnEntryAndRegistersItOnce) {
    const Outcome first = Registration::registerProgram(program, folders);
    ASSERT_EQ(first.entry, Outcome::Entry::written) << first.error.toStdString();
    EXPECT_EQ(first.handler, Outcome::Handler::registered);
    ASSERT_EQ(userEntries().size(), 1);
    const QString id = userEntries().first();
    EXPECT_TRUE(id.startsWith("halvoro-")) << id.toStdString();
    const QByteArray entry = read("data/applications/" + id);
    EXPECT_TRUE(entry.contains("Exec=\"" + program.toUtf8() + "\" %u\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("MimeType=x-scheme-handler/halvoro;\n"));
    EXPECT_TRUE(entry.contains("NoDisplay=true\n"));
    EXPECT_EQ(read("config/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/halvoro=" + id.toUtf8() + ";\n");
    EXPECT_EQ(
        Registration::describe(first),
        (QStringList{
            "url scheme: wrote desktop entry " + first.entryPath + " for this program",
            "url scheme: registered " + id + " as the handler of " + "x-scheme-handler/halvoro"}));

    const Outcome again = Registration::registerProgram(program, folders);
    EXPECT_EQ(again.entry, Outcome::Entry::existing);
    EXPECT_EQ(again.entryPath, first.entryPath);
    EXPECT_EQ(again.handler, Outcome::Handler::ours);
    EXPECT_EQ(userEntries().size(), 1);
}

TEST_F(SchemeHandlerRegistrationTest, DefaultsDecideWhetherToRegister) {
    const QByteArray otherEntry =
        "[Desktop Entry]\nType=Application\nExec=other %u\nMimeType=x-scheme-handler/halvoro;\n";
    struct Case {
        const char* name;
        std::function<void(SchemeHandlerRegistrationTest&)> arrange;
        Outcome::Handler handler;
        QByteArray mimeapps;  // the user's file afterwards; "<id>" stands for our entry
    };
    const Case cases[] = {
        {"the user chose another handler: kept",
         [&](auto& t) {
             t.write("system/applications/other.desktop", otherEntry);
             t.write("config/mimeapps.list",
                     "[Default Applications]\nx-scheme-handler/halvoro=other.desktop;\n");
         },
         Outcome::Handler::other,
         "[Default Applications]\nx-scheme-handler/halvoro=other.desktop;\n"},
        {"a system-wide default: kept",
         [&](auto& t) {
             t.write("system/applications/other.desktop", otherEntry);
             t.write("xdg/mimeapps.list",
                     "[Default Applications]\nx-scheme-handler/halvoro=other.desktop\n");
         },
         Outcome::Handler::other, ""},
        {"the default names an entry that is gone: replaced, other lines kept",
         [](auto& t) {
             t.write("config/mimeapps.list",
                     "[Added Associations]\ntext/plain=editor.desktop;\n\n"
                     "[Default Applications]\ntext/html=browser.desktop;\n"
                     "x-scheme-handler/halvoro=gone.desktop;\n");
         },
         Outcome::Handler::registered,
         "[Added Associations]\ntext/plain=editor.desktop;\n\n"
         "[Default Applications]\ntext/html=browser.desktop;\n"
         "x-scheme-handler/halvoro=<id>;\n"},
        {"a file without the group gets it",
         [](auto& t) { t.write("config/mimeapps.list", "[Added Associations]\na/b=c.desktop;\n"); },
         Outcome::Handler::registered,
         "[Added Associations]\na/b=c.desktop;\n\n[Default Applications]\n"
         "x-scheme-handler/halvoro=<id>;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
        makeProgram(program);
        c.arrange(*this);
        const Outcome outcome = Registration::registerProgram(program, folders);
        EXPECT_EQ(outcome.entry, Outcome::Entry::written) << outcome.error.toStdString();
        EXPECT_EQ(outcome.handler, c.handler);
        const QString id = QFileInfo(outcome.entryPath).fileName();
        EXPECT_EQ(read("config/mimeapps.list"),
                  QByteArray(c.mimeapps).replace("<id>", id.toUtf8()));
        if (c.handler == Outcome::Handler::other) {
            EXPECT_EQ(outcome.handlerID, "other.desktop");
        }
    }
}

// Openers that read the program as the first word of Exec need it unquoted where it can be.
TEST_F(SchemeHandlerRegistrationTest, APlainPathIsWrittenUnquoted) {
    const QString plain = root.filePath("build/halvoro");
    makeProgram(plain);
    const Outcome outcome = Registration::registerProgram(plain, folders);
    ASSERT_EQ(outcome.entry, Outcome::Entry::written) << outcome.error.toStdString();
    QFile entry(outcome.entryPath);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("\nExec=" + QFileInfo(plain).canonicalFilePath().toUtf8() +
                                         " %u\n"));
}

// An installed entry that starts this program through PATH: nothing written but the default.
TEST_F(SchemeHandlerRegistrationTest, AnInstalledEntryIsUsedAsItIs) {
    const QString installed = root.filePath("bin/halvoro");
    makeProgram(installed);
    write("system/applications/halvoro.desktop",
          "[Desktop Entry]\nType=Application\nName=Halvoro\nExec=halvoro %u\n"
          "MimeType=x-scheme-handler/halvoro;\n");
    const Outcome outcome = Registration::registerProgram(installed, folders);
    EXPECT_EQ(outcome.entry, Outcome::Entry::existing);
    EXPECT_EQ(outcome.entryPath, root.filePath("system/applications/halvoro.desktop"));
    EXPECT_EQ(outcome.handler, Outcome::Handler::registered);
    EXPECT_EQ(outcome.handlerID, "halvoro.desktop");
    EXPECT_TRUE(userEntries().isEmpty());
    // The build tree's program is another one: that entry does not start it.
    EXPECT_EQ(Registration::registerProgram(program, folders).entry, Outcome::Entry::written);
}

}  // namespace
}  // namespace halvoro
