#include "App/IdleMemory.h"

#include <malloc.h>

#include <QPixmapCache>

#include "Support/WorkerTask.h"

namespace halvoro::IdleMemory {

namespace {

// Under a sanitizer the heap is the sanitizer's: glibc's allocator is never set up, so there
// is nothing to trim, and two first trims at once would race its set-up.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kGlibcHeap = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kGlibcHeap = false;
#else
constexpr bool kGlibcHeap = true;
#endif
#else
constexpr bool kGlibcHeap = true;
#endif

}  // namespace

void shareOneHeap() {
    mallopt(M_ARENA_MAX, 1);
}

void releaseAfterWindowClosed() {
    QPixmapCache::clear();
    releaseFreedHeap();
}

void releaseFreedHeap() {
    if constexpr (kGlibcHeap) {
        workerPool().start([] { malloc_trim(0); });
    }
}

}  // namespace halvoro::IdleMemory
