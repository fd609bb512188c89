/*
 * Checks that desktopFileIDForWindowClass maps an X window class to a desktop file ID, matching
 * either by the file's name or by its StartupWMClass entry, and that later installs and removals
 * show up on the next lookup. Each desktop file is written under the applications folder of the
 * generic data location.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <thread>

#include "Platform/X11ActiveWindow.h"

namespace halvoro {
namespace {

// An empty wmClass leaves out StartupWMClass, so only the file name can match. The ASSERT returns
// from this helper only, not from the test.
void writeDesktopFile(const QString& path, const QByteArray& wmClass) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=App\n");
    if (!wmClass.isEmpty()) {
        file.write("StartupWMClass=" + wmClass + "\n");
    }
}

// Test runs have a private, empty XDG data folder.
TEST(FrontApplicationTest, WindowClassesFindTheirDesktopFilesAndNewOnesAreSeen) {
    const QString apps =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications";
    // Clears entries left by earlier runs, so only the files written here can match.
    QDir(apps).removeRecursively();
    writeDesktopFile(apps + "/editor.desktop", {});
    // In a subfolder, the path separator becomes a dash in the ID: vendor/chat-app.desktop gives
    // "vendor-chat-app".
    writeDesktopFile(apps + "/vendor/chat-app.desktop", "ChatWindow");

    struct Case {
        const char* instance;
        const char* name;
        std::optional<QString> id;
    };
    const std::vector<Case> cases{
        {"editor", "Editor", "editor"},             // a file named after the class
        {"chat", "ChatWindow", "vendor-chat-app"},  // by StartupWMClass, in a subfolder
        {"unknown", "Unknown", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktopFileIDForWindowClass(c.instance, c.name), c.id) << c.name;
    }

    // An application installed later is found without a restart.
    writeDesktopFile(apps + "/vendor/mail-app.desktop", "MailWindow");
    EXPECT_EQ(desktopFileIDForWindowClass("mail", "MailWindow"), "vendor-mail-app");
    // "unknown" resolved to nullopt above, so a miss is not remembered between lookups.
    writeDesktopFile(apps + "/unknown.desktop", {});
    EXPECT_EQ(desktopFileIDForWindowClass("unknown", "Unknown"), "unknown");
    QFile::remove(apps + "/editor.desktop");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(desktopFileIDForWindowClass("editor", "Editor"), std::nullopt);
}

}  // namespace
}  // namespace halvoro
