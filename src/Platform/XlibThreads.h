#pragma once

namespace halvoro {

// Readies Xlib for connections on several threads (the key monitor, the permission probe,
// the clipboard and the front-window reads each open their own). Call once, first thing in
// the program, before any other thread or Xlib call.
//
// Besides Xlib's own locks this keeps the XInput extension's per-process record alive:
// libXi makes it on first use and frees it when the last connection that used it closes,
// without a lock, so one thread closing its connection could free it under another
// thread's first XInput call on a new connection (a crash or a corrupted heap at launch).
// One connection that used XInput, held open for the life of the process, keeps it.
class XlibThreads {
  public:
    // False when no X display could be opened.
    static bool prepare();
};

}  // namespace halvoro
