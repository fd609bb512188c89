#include "App/IdleMemory.h"

#include <malloc.h>

#include <QPixmapCache>
#include <QThreadPool>

namespace halvoro::IdleMemory {

void shareOneHeap() {
    mallopt(M_ARENA_MAX, 1);
}

void releaseAfterWindowClosed() {
    QPixmapCache::clear();
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
}

}  // namespace halvoro::IdleMemory
