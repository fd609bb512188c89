// The app for end-to-end tests: the shipped program's code against the peers and folders
// named on its command line. Never installed.
//
//   --auth-url=URL --auth-key=KEY   the auth service (a loopback peer)
//   --backend-url=URL               the product backend
//   --asr-url=URL --cleanup-url=URL --assist-url=URL   its dictation endpoints, when apart
//   --update-feed=URL               the update feed (none without it)
//   --home=DIR                      private config, data, cache and runtime folders
//   --fail-relaunch                 a relaunch's new instance exits at once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstring>

#include "App/AppEnvironment.h"
#include "App/AppMain.h"

namespace {

bool takeValue(const char* argument, const char* name, QByteArray& value) {
    const std::size_t length = std::strlen(name);
    if (std::strncmp(argument, name, length) != 0 || argument[length] != '=') {
        return false;
    }
    value = QByteArray(argument + length + 1);
    return true;
}

void useHome(const QByteArray& home) {
    const QByteArray runtime = home + "/run";
    QDir().mkpath(QString::fromLocal8Bit(runtime));
    QFile::setPermissions(QString::fromLocal8Bit(runtime),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qputenv("XDG_RUNTIME_DIR", runtime);
}

}  // namespace

int main(int argc, char** argv) {
    halvoro::AppEnvironment environment = halvoro::AppEnvironment::buildTime();
    halvoro::AppOptions options;
    for (int i = 1; i < argc; ++i) {
        QByteArray value;
        if (takeValue(argv[i], "--auth-url", value)) {
            environment.authServiceURL = QUrl(QString::fromUtf8(value));
        } else if (takeValue(argv[i], "--auth-key", value)) {
            environment.authServiceKey = QString::fromUtf8(value);
        } else if (takeValue(argv[i], "--backend-url", value)) {
            environment.backendURL = QUrl(QString::fromUtf8(value));
        } else if (takeValue(argv[i], "--asr-url", value)) {
            environment.asrURL = QUrl(QString::fromUtf8(value));
        } else if (takeValue(argv[i], "--cleanup-url", value)) {
            environment.cleanupURL = QUrl(QString::fromUtf8(value));
        } else if (takeValue(argv[i], "--assist-url", value)) {
            environment.assistURL = QUrl(QString::fromUtf8(value));
        } else if (takeValue(argv[i], "--update-feed", value)) {
            environment.updateFeedURL = QUrl(QString::fromUtf8(value));
        } else if (takeValue(argv[i], "--home", value)) {
            useHome(value);
        } else if (std::strcmp(argv[i], "--fail-relaunch") == 0) {
            options.failRelaunch = true;
        }
    }
    return halvoro::runApp(argc, argv, environment, options);
}
