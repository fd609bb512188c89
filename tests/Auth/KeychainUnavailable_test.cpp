// Without a Secret Service to talk to, every operation reports the keychain error and
// nothing is written anywhere else.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include "Auth/KeychainSessionStorage.h"
#include "support/Auth/AuthTestUtil.h"

using namespace halvoro;

// Without a bus behind the D-Bus address, each of load, save and clear must fail with the same
// keychain error, and no file under home may hold the refresh token.
TEST(KeychainWithoutKeyring, EveryOperationReportsTheKeychainError) {
    QTemporaryDir empty;
    // This is set before the storage is made, so every call below looks for a bus at a path inside
    // the empty directory, where nothing listens.
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + empty.path() + "/no-bus").toUtf8());

    KeychainSessionStorage storage("com.halvoro.Halvoro.auth", "session");
    const AuthSession session{"at", "rt", QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC),
                              "a@b.c"};
    // Each pair holds the start of the debug detail expected for that call, and the error the call
    // returned; all three calls run here, in load, save, clear order, before any check.
    const std::pair<const char*, AuthError> results[] = {
        {"keychain load: read failed (status=", storage.load().error()},
        {"keychain save: write failed (status=", storage.save(session).error()},
        {"keychain clear: delete failed (status=", storage.clear().error()},
    };
    for (const auto& [prefix, error] : results) {
        // The prefix labels any failure inside the loop with the operation it came from.
        SCOPED_TRACE(prefix);
        const ZemError zem = test::zemOf(error);
        EXPECT_EQ(zem.code, ZemError::Code::unexpected);
        EXPECT_EQ(zem.userMessage, "Couldn't access your saved sign-in. Please sign in again.");
        // Only the start of the detail is fixed; the status text after "status=" is not compared,
        // and the whole detail is printed when the check fails.
        EXPECT_TRUE(zem.debugDetail.startsWith(prefix)) << zem.debugDetail.toStdString();
    }

    // No plaintext fallback: nothing under the (private) home holds the token.
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // The walk covers plain and hidden files in every subdirectory of home.
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened stops the test, since its contents could not be checked.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The refresh token is searched for with its JSON quotes, so it only matches a serialized
        // string value.
        EXPECT_FALSE(file.readAll().contains("\"rt\"")) << file.fileName().toStdString();
    }
}
