// Stands in for a new instance of the app: takes the instance lock when one is named and
// serves the instance socket (when it can) until killed.
//   app_relay_listener <socket> [<lock>]
#include <QCoreApplication>

#include "Auth/SingleInstanceURLRelay.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        return 2;
    }
    halvoro::SingleInstanceURLRelay relay(QString::fromLocal8Bit(argv[1]),
                                          argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString());
    if (!relay.listen() && !relay.holdsLock()) {
        return 1;
    }
    return QCoreApplication::exec();
}
