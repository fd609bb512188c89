#pragma once

#include <stop_token>

namespace halvoro {

// The two ways a caller stops an injection under way.
//
// `cancel`: the text is no longer wanted (a new dictation started, the user cancelled). The
// injection acts no further: no key, no read, no other strategy. What already went out is
// seen through as for an attempt the chain could not verify: a paste the application may
// still be reading keeps the clipboard for it, and gives the user's back once it is done.
// Giving it back earlier would have the application paste the user's old clipboard.
//
// `quit`: the process is ending. What a strategy still holds for the application is let go
// at once and the user's clipboard comes back at once. Whoever requests it requests the
// cancel too.
struct InjectionStop {
    std::stop_token cancel;
    std::stop_token quit;
};

}  // namespace halvoro
