/*
 * Gives Google Test a readable form for an AssistEvent in failure messages, naming the alternative
 * it holds and its payload; a done event with its cut flag set prints as cut(...), and any other
 * alternative prints as heartbeat.
 */
#pragma once

#include <ostream>

#include "Assist/AssistEvent.h"
#include "EventPrinters.h"

namespace halvoro {

inline void PrintTo(const AssistEvent& e, std::ostream* os) {
    if (const auto* m = std::get_if<AssistEvent::Meta>(&e.value)) {
        *os << "meta(" << toRaw(m->disposition).toStdString() << ")";
    } else if (const auto* t = std::get_if<AssistEvent::Token>(&e.value)) {
        *os << "token(\"" << t->text.toStdString() << "\")";
    } else if (const auto* d = std::get_if<AssistEvent::Done>(&e.value)) {
        *os << (d->cut ? "cut(\"" : "done(\"") << d->fullText.toStdString() << "\")";
    } else if (const auto* err = std::get_if<AssistEvent::Error>(&e.value)) {
        *os << "error(";
        // The nested error is printed by the PrintTo overload for its own type.
        PrintTo(err->error, os);
        *os << ")";
    } else {
        *os << "heartbeat";
    }
}

}  // namespace halvoro
