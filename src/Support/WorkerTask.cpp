#include "Support/WorkerTask.h"

#include <QCoreApplication>
#include <QMutex>

namespace halvoro {

QThreadPool& workerPool() {
    static QMutex mutex;
    static QPointer<QThreadPool> pool;
    const QMutexLocker lock(&mutex);
    if (!pool) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) {
            return *QThreadPool::globalInstance();
        }
        pool = new QThreadPool(app);
    }
    return *pool;
}

}  // namespace halvoro
