#pragma once

#include <QByteArray>
#include <QString>

#include "Auth/PKCEGenerating.h"

namespace halvoro {

// PKCE pairs from the system's cryptographically secure random source.
class PKCEGenerator : public PKCEGenerating {
  public:
    static constexpr int kVerifierLength = 56;

    PKCECodes generate() override;

    // The verifier for `randomBytes` (each byte picks an unreserved character by its value
    // modulo 66), and the base64url SHA-256 challenge of a verifier without padding.
    static QString verifierFromBytes(const QByteArray& randomBytes);
    static QString challengeFor(const QString& verifier);
};

}  // namespace halvoro
