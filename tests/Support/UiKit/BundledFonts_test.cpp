#include "Support/HalvoroTheme/BundledFonts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRawFont>
#include <QResource>
#include <QTemporaryDir>

#include "support/App/LogLines.h"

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
    const QString cache = home.filePath(QStringLiteral("cache"));
    const QDir folder(cache + QStringLiteral("/Halvoro/fonts"));

    ASSERT_EQ(BundledFonts::add(cache), kFaces.size());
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

    ASSERT_EQ(BundledFonts::add(cache), kFaces.size());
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

    EXPECT_EQ(BundledFonts::add(home.path(), QStringLiteral("fonts")), kFaces.size());
    EXPECT_EQ(BundledFonts::add(), kFaces.size());
    EXPECT_TRUE(QFileInfo(blocked).isFile());
}

// Whatever another program put at a face's name is replaced by the face and never written
// through: the file a link or a second hard link names keeps every byte, and a FIFO is
// neither opened for writing nor waited on.
TEST(BundledFontsTest, ReplacesWhatStandsAtAFacesNameWithoutWritingThroughIt) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString cache = home.filePath(QStringLiteral("cache"));
    const QDir folder(cache + QStringLiteral("/Halvoro/fonts"));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    const QString thesis = home.filePath(QStringLiteral("thesis.txt"));
    const QString notes = home.filePath(QStringLiteral("notes.txt"));
    const QByteArray thesisText = "Chapter one.\n";
    const QByteArray notesText(static_cast<qsizetype>(bundled("Inter-Medium.otf").size()), 'n');
    for (const auto& [file, text] : {std::pair{thesis, thesisText}, std::pair{notes, notesText}}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    ASSERT_TRUE(QFile::link(thesis, folder.filePath(QStringLiteral("Inter-Bold.otf"))));
    ASSERT_TRUE(QFile::link(thesis, folder.filePath(QStringLiteral("LICENSE"))));
    ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("gone")),
                            folder.filePath(QStringLiteral("Inter-Italic.otf"))));
    // Same size as the face: only its other name gives it away.
    ASSERT_EQ(::link(QFile::encodeName(notes).constData(),
                     QFile::encodeName(folder.filePath(QStringLiteral("Inter-Medium.otf")))),
              0);
    ASSERT_EQ(
        ::mkfifo(
            QFile::encodeName(folder.filePath(QStringLiteral("Inter-Regular.otf"))).constData(),
            0600),
        0);

    ASSERT_EQ(BundledFonts::add(cache), kFaces.size());
    EXPECT_EQ(cached(QDir(home.path()), QStringLiteral("thesis.txt")), thesisText);
    EXPECT_EQ(cached(QDir(home.path()), QStringLiteral("notes.txt")), notesText);
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("gone"))));
    EXPECT_FALSE(QFileInfo(folder.filePath(QStringLiteral("LICENSE"))).isSymLink());
    for (const QString& face : kFaces) {
        const QFileInfo info(folder.filePath(face));
        EXPECT_TRUE(info.isFile() && !info.isSymLink()) << face.toStdString();
        EXPECT_EQ(cached(folder, face), bundled(face)) << face.toStdString();
    }
}

// Every name, kind, inode, time and content in `folder`, links not followed.
QStringList snapshot(const QString& folder) {
    QStringList entries;
    for (const QFileInfo& info : QDir(folder).entryInfoList(
             QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        struct stat status {};
        ::lstat(QFile::encodeName(info.filePath()).constData(), &status);
        QFile file(info.filePath());
        const QByteArray content =
            !info.isSymLink() && info.isFile() && file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                                 : QByteArray();
        entries.append(QStringLiteral("%1 %2 %3 %4.%5 %6 %7")
                           .arg(info.fileName())
                           .arg(status.st_mode, 0, 8)
                           .arg(status.st_ino)
                           .arg(status.st_mtim.tv_sec)
                           .arg(status.st_mtim.tv_nsec)
                           .arg(info.isSymLink() ? info.symLinkTarget() : QString())
                           .arg(QString::fromLatin1(content.toHex())));
    }
    return entries;
}

// Our folder, or the one above it, is a link to a folder of the user's (named like a face, a
// licence and a temporary copy, a minute old): nothing there changes, the link is named in
// the log, and every face is still added, from the program.
TEST(BundledFontsTest, ALinkedCacheFolderIsNeverWrittenInto) {
    for (const char* linked : {"Halvoro/fonts", "Halvoro"}) {
        SCOPED_TRACE(linked);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString cache = home.filePath(QStringLiteral("cache"));
        const QString users = home.filePath(QStringLiteral("type-designs"));
        ASSERT_TRUE(QDir().mkpath(users + QStringLiteral("/fonts")));
        const QDateTime minuteAgo = QDateTime::currentDateTime().addSecs(-90);
        for (const QString& name :
             {QStringLiteral("Inter-Bold.otf"), QStringLiteral("LICENSE"),
              QStringLiteral("Inter-Regular.otf.draft1"), QStringLiteral("LICENSE.ab12cd")}) {
            for (const QString& in : {users, users + QStringLiteral("/fonts")}) {
                QFile file(in + u'/' + name);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("the user's " + name.toUtf8());
                file.setFileTime(minuteAgo, QFileDevice::FileModificationTime);
            }
        }
        ASSERT_TRUE(QDir().mkpath(QFileInfo(cache + u'/' + QLatin1StringView(linked)).path()));
        ASSERT_TRUE(
            QFile::link(QByteArray(linked) == "Halvoro" ? users : users + QStringLiteral("/fonts"),
                        cache + u'/' + QLatin1StringView(linked)));
        const QStringList before = snapshot(users) + snapshot(users + QStringLiteral("/fonts"));

        test::LogLines logs;
        EXPECT_EQ(BundledFonts::add(cache), kFaces.size());
        EXPECT_EQ(snapshot(users) + snapshot(users + QStringLiteral("/fonts")), before);
        EXPECT_TRUE(QFileInfo(cache + u'/' + QLatin1StringView(linked)).isSymLink());
        EXPECT_TRUE(logs.contains(
            QStringLiteral("app warning fonts: no copies kept (%1/%2 is a link; it is "
                           "not followed); the faces are read from the program")
                .arg(cache, QLatin1StringView(linked))))
            << logs.all().join('\n').toStdString();
    }
}

// A cache cleaner deletes the folder after the faces were added and before a weight is first
// drawn: that weight still draws from the bundled face, not from a fallback family.
TEST(BundledFontsTest, AFaceDrawsAfterItsCacheIsDeleted) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString cache = home.filePath(QStringLiteral("cache"));
    const QDir folder(cache + QStringLiteral("/Halvoro/fonts"));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    ASSERT_EQ(BundledFonts::add(cache), kFaces.size());
    ASSERT_TRUE(QDir(cache).removeRecursively());

    QFont font(QStringLiteral("Inter"));
    font.setWeight(QFont::ExtraBold);
    font.setPixelSize(40);
    const QRawFont drawn = QRawFont::fromFont(font);
    ASSERT_TRUE(drawn.isValid());
    EXPECT_EQ(drawn.familyName(), QStringLiteral("Inter"));
    const QRawFont control(bundled(QStringLiteral("Inter-ExtraBold.otf")), 40);
    ASSERT_TRUE(control.isValid());
    EXPECT_EQ(drawn.fontTable("head"), control.fontTable("head"));
    EXPECT_EQ(drawn.fontTable("CFF "), control.fontTable("CFF "));
}

}  // namespace
}  // namespace halvoro
