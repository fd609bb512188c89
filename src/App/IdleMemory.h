#pragma once

namespace halvoro::IdleMemory {

// Every thread shares the one heap: glibc would give each thread that allocates an arena of
// its own, whose freed pages stay resident, and this app's threads mostly wait. Call first,
// before any thread starts.
void shareOneHeap();

// After a window closed, gives back what only it needed: the icons drawn for it, dropped
// from the pixmap cache, and the heap pages freed while it was open, returned to the system
// from a worker so the main thread does not wait on the allocator. Main thread.
void releaseAfterWindowClosed();

// Returns the heap pages freed so far to the system, from a worker (a big answer's document
// leaves hundreds of megabytes of them). Main thread.
void releaseFreedHeap();

}  // namespace halvoro::IdleMemory
