#pragma once

struct _XDisplay;

namespace halvoro::X11ErrorTrap {

// Protocol errors on an adopted connection (a window or device gone between two requests)
// are ignored instead of ending the process, as Xlib's default handler would. Errors on
// other connections go to the handler that was installed before. Any thread.
void adopt(_XDisplay* display);
// Call before closing an adopted connection.
void release(_XDisplay* display);
// The protocol errors an adopted connection received so far: a request's failure shows as
// a count that moved across a round trip.
unsigned long long errorCount(_XDisplay* display);

}  // namespace halvoro::X11ErrorTrap
