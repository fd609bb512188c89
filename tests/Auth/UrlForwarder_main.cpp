// Stands in for a second start of the app: hands its URL to the running instance.
#include <QCoreApplication>
#include <QUrl>

#include "Auth/SingleInstanceURLRelay.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        return 2;
    }
    const QUrl url = QUrl::fromEncoded(QByteArray(argv[2]));
    return halvoro::SingleInstanceURLRelay::forwardToRunningInstance(
               QString::fromLocal8Bit(argv[1]), url)
               ? 0
               : 1;
}
