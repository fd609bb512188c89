// Run on a small, freshly mounted file system of its own (the folder in argv[1]): saves
// preferences, fills the disk, saves again, and checks that the full disk cost neither the
// file nor a value. Prints what went wrong and exits non-zero on the first fault.
#include <QDir>
#include <QFile>
#include <cstdio>

#include "Platform/UserDefaults.h"

using namespace halvoro;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int fail(const char* what) {
    std::fprintf(stderr, "FAULT: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return fail("usage: full-disk-writer <folder on a small file system>");
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString path = dir + "/preferences.json";
    UserDefaults defaults(path);
    for (int i = 0; i < 20; ++i) {
        defaults.setInteger(QString("key%1").arg(i), i);
    }
    defaults.flush();
    const QByteArray saved = readAll(path);
    if (saved.isEmpty()) {
        return fail("the first save did not reach the disk");
    }

    QFile filler(dir + "/filler");
    if (!filler.open(QIODevice::WriteOnly)) {
        return fail("cannot create the filler");
    }
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();

    defaults.setInteger("key0", 100);
    defaults.setString("notes", QString(64 * 1024, 'n'));
    defaults.flush();
    if (readAll(path) != saved) {
        return fail("the save on a full disk changed the file");
    }
    if (QDir(dir).entryList(QDir::Files | QDir::Hidden).size() != 2) {
        return fail("the save on a full disk left a partial file behind");
    }
    if (defaults.integer("key0") != 100 || defaults.string("notes")->size() != 64 * 1024) {
        return fail("the save on a full disk lost a value in memory");
    }

    QFile::remove(filler.fileName());
    defaults.flush();
    const UserDefaults reread(path);
    if (reread.integer("key0") != 100 || reread.integer("key19") != 19 ||
        reread.string("notes").value_or(QString()).size() != 64 * 1024) {
        return fail("the save after space was freed did not carry every value");
    }
    std::printf("OK\n");
    return 0;
}
