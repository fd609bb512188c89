// Stands in for a new instance of the app: serves the instance socket until killed.
#include <QCoreApplication>

#include "Auth/SingleInstanceURLRelay.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        return 2;
    }
    halvoro::SingleInstanceURLRelay relay(QString::fromLocal8Bit(argv[1]));
    if (!relay.listen()) {
        return 1;
    }
    return QCoreApplication::exec();
}
