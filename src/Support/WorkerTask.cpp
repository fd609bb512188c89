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
        // Tasks that build text formats and fonts end before the application object takes
        // Qt's fonts down, not once it is gone and its children go.
        qAddPostRoutine([] {
            if (pool) {
                pool->waitForDone();
            }
        });
    }
    return *pool;
}

}  // namespace halvoro
