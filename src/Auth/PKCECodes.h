#pragma once

#include <QString>

namespace halvoro {

// One PKCE pair (S256): a 56-character verifier and its 43-character challenge.
struct PKCECodes {
    QString verifier;
    QString challenge;

    bool operator==(const PKCECodes&) const = default;
};

}  // namespace halvoro
