#pragma once

#include <expected>

#include "Support/ZemError.h"

namespace halvoro {

// What every fallible operation of ours returns: the value, or the error to report.
template <typename T>
using Result = std::expected<T, ZemError>;

inline std::unexpected<ZemError> failure(ZemError::Code code, QString userMessage,
                                         QString debugDetail) {
    return std::unexpected(ZemError{code, std::move(userMessage), std::move(debugDetail)});
}

}  // namespace halvoro
