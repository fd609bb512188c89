/*
 * Turns random bytes into a PKCE verifier over 66 unreserved characters and derives its S256
 * challenge.
 */
#include "Auth/PKCEGenerator.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <array>

namespace halvoro {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
constexpr int kAlphabetSize = sizeof(kAlphabet) - 1;
static_assert(kAlphabetSize == 66);

}  // namespace

QString PKCEGenerator::verifierFromBytes(const QByteArray& randomBytes) {
    QString verifier;
    verifier.reserve(randomBytes.size());
    for (const char byte : randomBytes) {
        // The cast keeps a signed char's index non-negative; byte 200 gives 200 % 66 = 2, which is
        // 'C'.
        verifier.append(QLatin1Char(kAlphabet[static_cast<unsigned char>(byte) % kAlphabetSize]));
    }
    return verifier;
}

QString PKCEGenerator::challengeFor(const QString& verifier) {
    const QByteArray digest =
        QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256);
    // A 32-byte SHA-256 digest is 44 base64 characters ending in one '='; dropping it leaves 43.
    return QString::fromLatin1(
        digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

PKCECodes PKCEGenerator::generate() {
    // (56 + 3) / 4 = 14 words hold exactly 56 random bytes, all of them used by the verifier.
    std::array<quint32, (kVerifierLength + 3) / 4> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), kVerifierLength);
    const QString verifier = verifierFromBytes(bytes);
    return PKCECodes{verifier, challengeFor(verifier)};
}

}  // namespace halvoro
