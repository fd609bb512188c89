#pragma once

#include <QString>
#include <optional>

#include "Support/ZemError.h"

namespace halvoro::AuthErrorMapper {

// Turns a non-2xx reply of a sign-in operation into the error shown to the user. The
// service's error code decides first; an unknown or missing code with status 429 is a
// rate limit.
ZemError map(int httpStatus, const std::optional<QString>& code,
             const std::optional<QString>& message, const QString& label);

// Whether a message `map` gives is about the password the user typed (too weak, the old
// one again, or a wrong e-mail and password pair), so a form can put the user back there.
bool concernsPassword(const QString& userMessage);

}  // namespace halvoro::AuthErrorMapper
