#pragma once

namespace halvoro::IdleMemory {

// After a window closed, gives back what only it needed: the icons drawn for it, dropped
// from the pixmap cache, and the heap pages freed while it was open, returned to the system
// from a worker so the main thread does not wait on the allocator. Main thread.
void releaseAfterWindowClosed();

}  // namespace halvoro::IdleMemory
