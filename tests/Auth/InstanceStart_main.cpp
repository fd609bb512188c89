// Stands in for a start of the app with its default instance paths: becomes the instance
// and prints what it receives, or hands its links over to the instance and exits.
//   auth_instance_start [<url>...]
#include <QCoreApplication>
#include <QUrl>
#include <cstdio>

#include "Auth/SingleInstanceURLRelay.h"

int main(int argc, char** argv) {
    using halvoro::SingleInstanceURLRelay;
    QCoreApplication app(argc, argv);
    QList<QUrl> urls;
    for (int i = 1; i < argc; ++i) {
        urls.append(QUrl::fromEncoded(QByteArray(argv[i])));
    }
    const QString socketPath = SingleInstanceURLRelay::defaultSocketPath();
    const QString lockPath = SingleInstanceURLRelay::defaultLockPath();
    SingleInstanceURLRelay relay(socketPath, lockPath);
    if (!relay.listen()) {
        return SingleInstanceURLRelay::handOver(lockPath, socketPath, urls) ? 0 : 1;
    }
    const auto say = [](const QByteArray& line) {
        std::printf("%s\n", line.constData());
        std::fflush(stdout);
    };
    QObject::connect(&relay, &SingleInstanceURLRelay::urlReceived,
                     [&](const QUrl& url) { say("url " + url.toEncoded()); });
    QObject::connect(&relay, &SingleInstanceURLRelay::reopenRequested, [&] { say("reopen"); });
    say("instance at " + relay.socketPath().toUtf8());
    return QCoreApplication::exec();
}
