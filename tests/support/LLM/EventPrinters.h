/*
 * Gives gtest readable printouts of ZemError, SSEEvent, CleanupEvent and QString values in failure
 * messages; gtest finds each PrintTo by argument-dependent lookup, so each overload sits in the
 * namespace of the type it prints.
 */
#pragma once

#include <ostream>

#include "LLM/CleanupEvent.h"
#include "LLM/SSEEvent.h"
#include "Support/ZemError.h"

// Readable failure messages for the value types the client tests compare.
namespace halvoro {

inline void PrintTo(const ZemError& e, std::ostream* os) {
    *os << "ZemError{" << toRaw(e.code).toStdString() << ", \"" << e.userMessage.toStdString()
        << "\", \"" << e.debugDetail.toStdString() << "\"}";
}

inline void PrintTo(const SSEEvent& e, std::ostream* os) {
    *os << "(" << e.name.toStdString() << ", " << e.data.toStdString() << ")";
}

inline void PrintTo(const CleanupEvent& e, std::ostream* os) {
    // Anything that is neither a Token nor a Done is taken to be the Error alternative, and a Done
    // with cut set prints as cut("...") rather than done("...").
    if (const auto* t = std::get_if<CleanupEvent::Token>(&e.value)) {
        *os << "token(\"" << t->text.toStdString() << "\")";
    } else if (const auto* d = std::get_if<CleanupEvent::Done>(&e.value)) {
        *os << (d->cut ? "cut(\"" : "done(\"") << d->fullText.toStdString() << "\")";
    } else {
        *os << "error(";
        // Reuses the ZemError overload, so an error event prints as error(ZemError{code,
        // "message", "detail"}).
        PrintTo(std::get<CleanupEvent::Error>(e.value).error, os);
        *os << ")";
    }
}

}  // namespace halvoro

// QString in gtest messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
// QString lives in Qt's namespace, so its printer must be declared there for argument-dependent
// lookup to find it.
QT_END_NAMESPACE
