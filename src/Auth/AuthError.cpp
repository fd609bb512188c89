/*
 * Reads the two AuthError alternatives: get_if yields the ZemError or null, and describe picks the
 * logged text.
 */
#include "Auth/AuthError.h"

namespace halvoro {

const ZemError* asZemError(const AuthError& error) {
    return std::get_if<ZemError>(&error);
}

QString describe(const AuthError& error) {
    if (const ZemError* zem = asZemError(error)) {
        return zem->debugDetail;
    }
    return std::get<ForeignError>(error).description;
}

}  // namespace halvoro
