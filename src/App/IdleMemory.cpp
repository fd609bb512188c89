#include "App/IdleMemory.h"

#include <malloc.h>

#include <QPixmapCache>

#include "Support/WorkerTask.h"

namespace halvoro::IdleMemory {

void shareOneHeap() {
    mallopt(M_ARENA_MAX, 1);
}

void releaseAfterWindowClosed() {
    QPixmapCache::clear();
    releaseFreedHeap();
}

void releaseFreedHeap() {
    workerPool().start([] { malloc_trim(0); });
}

}  // namespace halvoro::IdleMemory
