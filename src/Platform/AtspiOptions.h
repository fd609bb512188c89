#pragma once

#include <QString>
#include <chrono>

namespace halvoro {

// How the accessibility reader reaches the bus and how long it waits.
struct AtspiOptions {
    // Empty: AT_SPI_BUS_ADDRESS, else what the session's bus launcher says.
    QString busAddress;
    // How long a caller waits for its use; the use stops sending when it is over.
    std::chrono::milliseconds callTimeout{4000};
    // Each message's deadline, connecting and greeting the bus included.
    std::chrono::milliseconds messageTimeout{1500};
    // After a failed connection, uses are skipped this long.
    std::chrono::milliseconds retryAfterFailure{10000};
    // Messages one use may send.
    int messageBudget = 4000;
    // A front window where a search found no field is searched again after this long (or
    // at a focus event): a field can read empty at first and right a moment later.
    std::chrono::milliseconds unreadableRecheck{1500};
};

}  // namespace halvoro
