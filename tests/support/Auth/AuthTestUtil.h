/*
 * Gives googletest readable printouts of ZemError, QString and QStringList. It adds one helper
 * that waits on a callback-style operation and one that turns any AuthError into a ZemError for
 * assertions.
 */
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>

#include <QStringList>

#include "Auth/AuthError.h"
#include "support/TestUtil.h"

namespace halvoro {

inline void PrintTo(const ZemError& error, std::ostream* os) {
    *os << "ZemError{" << toRaw(error.code).toStdString() << ", \""
        << error.userMessage.toStdString() << "\", \"" << error.debugDetail.toStdString() << "\"}";
}

}  // namespace halvoro

// The PrintTo overloads for Qt types are declared inside Qt's namespace so that argument-dependent
// lookup finds them.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << "[\"" << list.join("\", \"").toStdString() << "\"]";
}
QT_END_NAMESPACE

namespace halvoro::test {

// Runs one asynchronous operation and spins the event loop until it completes.
template <typename T>
AuthResult<T> awaitResult(const std::function<void(std::function<void(AuthResult<T>)>)>& call,
                          std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
    std::optional<AuthResult<T>> out;
    call([&out](AuthResult<T> result) { out = std::move(result); });
    // If the callback does not run within the timeout, the result is a ForeignError rather than a
    // test failure.
    if (!waitUntil([&] { return out.has_value(); }, timeout)) {
        return std::unexpected(ForeignError{"test: no completion"});
    }
    return *out;
}

inline ZemError zemOf(const AuthError& error) {
    const ZemError* zem = asZemError(error);
    // Errors that are not ZemErrors become code unexpected, with a fixed placeholder message and
    // their description as the detail.
    return zem ? *zem : ZemError{ZemError::Code::unexpected, "<foreign>", describe(error)};
}

}  // namespace halvoro::test
