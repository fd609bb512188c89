#include "App/IdleMemory.h"

#include <malloc.h>

#include <QPixmapCache>
#include <QThreadPool>

namespace halvoro::IdleMemory {

void releaseAfterWindowClosed() {
    QPixmapCache::clear();
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
}

}  // namespace halvoro::IdleMemory
