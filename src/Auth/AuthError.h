#pragma once

#include <QString>
#include <expected>
#include <variant>

#include "Support/ZemError.h"

namespace halvoro {

// An error from outside our own error domain (a decoder, the browser step), carried by
// its description. Sign-in flows show their own fallback text for it.
struct ForeignError {
    QString description;

    bool operator==(const ForeignError&) const = default;
};

// What the sign-in services fail with: our error value, or a foreign one.
using AuthError = std::variant<ZemError, ForeignError>;

template <typename T>
using AuthResult = std::expected<T, AuthError>;

// The ZemError inside `error`, or null for a foreign error.
const ZemError* asZemError(const AuthError& error);

// What goes into a log line: the ZemError's debug detail, or the foreign description.
QString describe(const AuthError& error);

}  // namespace halvoro
