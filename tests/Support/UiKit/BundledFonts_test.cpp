#include "Support/HalvoroTheme/BundledFonts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QResource>
#include <QTemporaryDir>

namespace halvoro {
namespace {

const QStringList kFaces = {"Inter-Bold.otf",   "Inter-ExtraBold.otf", "Inter-Italic.otf",
                            "Inter-Medium.otf", "Inter-Regular.otf",   "Inter-SemiBold.otf"};

QByteArray bundled(const QString& face) {
    QFile file(QStringLiteral(":/halvoro/fonts/") + face);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replacing a file (as a safe write does) gives it a new inode; rewriting its times does not.
ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

QByteArray cached(const QDir& folder, const QString& face) {
    QFile file(folder.filePath(face));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every face lands in the cache folder byte for byte, with the licence that must travel with
// the faces, and is added from there; a later start keeps good copies as they are and
// replaces damaged ones.
TEST(BundledFontsTest, KeepsEveryFaceAsAFileAndMendsDamagedCopies) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QDir folder(home.filePath(QStringLiteral("cache/Halvoro/fonts")));

    ASSERT_EQ(BundledFonts::add(folder.path()), kFaces.size());
    for (const QString& face : kFaces) {
        EXPECT_EQ(cached(folder, face), bundled(face)) << face.toStdString();
    }
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Inter")));
    const QByteArray licence = cached(folder, QStringLiteral("LICENSE"));
    EXPECT_EQ(licence, bundled(QStringLiteral("LICENSE")));
    EXPECT_TRUE(licence.contains("Open Font License"));
    QFile::remove(folder.filePath(QStringLiteral("LICENSE")));

    const QString regular = folder.filePath(QStringLiteral("Inter-Regular.otf"));
    const ino_t written = inodeOf(regular);
    // A copy cut short by a full disk, and one altered in place to the same size.
    const QString bold = folder.filePath(QStringLiteral("Inter-Bold.otf"));
    QFile::resize(bold, 1000);
    const QString medium = folder.filePath(QStringLiteral("Inter-Medium.otf"));
    {
        QFile file(medium);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write("garbage");
        file.close();
        file.setFileTime(QDateTime::currentDateTime().addDays(1),
                         QFileDevice::FileModificationTime);
    }

    ASSERT_EQ(BundledFonts::add(folder.path()), kFaces.size());
    EXPECT_EQ(inodeOf(regular), written) << "a good copy is not written again";
    EXPECT_EQ(cached(folder, QStringLiteral("LICENSE")), licence) << "a removed licence returns";
    for (const QString& face : kFaces) {
        EXPECT_EQ(cached(folder, face), bundled(face)) << face.toStdString();
    }
}

// Where no copy can be written (here a file stands where the folder would be), every face
// is still added, from the program's resources.
TEST(BundledFontsTest, AddsFromTheResourcesWhenNoCopyCanBeWritten) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString blocked = home.filePath(QStringLiteral("fonts"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_EQ(BundledFonts::add(blocked), kFaces.size());
    EXPECT_EQ(BundledFonts::add(), kFaces.size());
    EXPECT_TRUE(QFileInfo(blocked).isFile());
}

// A link where a copy or the licence would go is the user's: nothing is written through it
// to its target, and the face is still added, from the resources.
TEST(BundledFontsTest, NeverWritesThroughALinkInTheCacheFolder) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QDir folder(home.filePath(QStringLiteral("fonts")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    for (const QString& name : {QStringLiteral("Inter-Bold.otf"), QStringLiteral("LICENSE")}) {
        SCOPED_TRACE(name.toStdString());
        const QString target = home.filePath(name + QStringLiteral(".theirs"));
        QFile theirs(target);
        ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
        theirs.write("their own file");
        theirs.close();
        ASSERT_TRUE(QFile::link(target, folder.filePath(name)));
    }

    EXPECT_EQ(BundledFonts::add(folder.path()), kFaces.size());
    for (const QString& name : {QStringLiteral("Inter-Bold.otf"), QStringLiteral("LICENSE")}) {
        QFile theirs(home.filePath(name + QStringLiteral(".theirs")));
        ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
        EXPECT_EQ(theirs.readAll(), QByteArray("their own file")) << name.toStdString();
        EXPECT_TRUE(QFileInfo(folder.filePath(name)).isSymLink());
    }
}

}  // namespace
}  // namespace halvoro
