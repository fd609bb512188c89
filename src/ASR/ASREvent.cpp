/*
 * Tells whether an event ends its exchange by checking which payload alternative it holds.
 */
#include "ASR/ASREvent.h"

namespace halvoro {

bool ASREvent::isTerminal() const {
    return std::holds_alternative<Error>(payload) || std::holds_alternative<Done>(payload);
}

}  // namespace halvoro
