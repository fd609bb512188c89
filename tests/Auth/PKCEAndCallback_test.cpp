/*
 * Checks PKCE generation, OAuth callback parsing and the stored JSON form of a session against
 * fixed expectations. Generated pairs are checked for length and alphabet, for a challenge without
 * padding or '+' and '/', and for agreement with the static challengeFor. Callback URLs map either
 * to the code they carry or to one sign-in error whose detail gives the reason. The stored form is
 * round-tripped, and then malformed or out-of-range documents must fail with an error that
 * asZemError does not recognise.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "Auth/AuthSession.h"
#include "Auth/OAuthCallback.h"
#include "Auth/PKCEGenerator.h"
#include "support/Auth/AuthTestUtil.h"

using namespace halvoro;

TEST(PKCE, PairsHaveTheRightShapeAndDiffer) {
    // The alphabet has 66 characters: 26 upper case, 26 lower case, 10 digits and the four marks
    // "-._~".
    const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    PKCEGenerator generator;
    QSet<QString> verifiers;
    // There are 200 draws, and the set must end with 200 entries, so no verifier repeats.
    for (int i = 0; i < 200; ++i) {
        const PKCECodes codes = generator.generate();
        ASSERT_EQ(codes.verifier.size(), 56);
        for (const QChar c : codes.verifier) {
            ASSERT_TRUE(alphabet.contains(c)) << codes.verifier.toStdString();
        }
        // 43 characters is the unpadded base64url length of 32 bytes: 32 × 4 / 3 is 42.67, which
        // rounds up to 43.
        ASSERT_EQ(codes.challenge.size(), 43);
        EXPECT_FALSE(codes.challenge.contains('+') || codes.challenge.contains('/') ||
                     codes.challenge.contains('='));
        // The challenge returned with a pair must be the one the static function derives from that
        // pair's verifier.
        EXPECT_EQ(codes.challenge, PKCEGenerator::challengeFor(codes.verifier));
        verifiers.insert(codes.verifier);
    }
    EXPECT_EQ(verifiers.size(), 200);
}

TEST(PKCE, ChallengeAndByteMappingFollowTheStandard) {
    // The worked example of RFC 7636, appendix B.
    EXPECT_EQ(PKCEGenerator::challengeFor("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    // Each byte picks the character at its value modulo 66.
    EXPECT_EQ(PKCEGenerator::verifierFromBytes(QByteArray::fromHex("00193e3f4041428384ff")),
              "AZ-._~A~A5");
}

TEST(OAuthCallback, ParsesTheCodeOrSaysWhyThereIsNone) {
    struct Case {
        const char* url;
        std::optional<QString> code;
        QString detail;
    };
    // Each case gives a URL and either the code it should yield or the detail of the error. A code
    // wins over an error. A repeated code gives the first one. An empty code counts as absent.
    // error_description is preferred to error even when it is empty. A query with neither a code
    // nor an error reports that there is no code. A URL without a query reports that separately.
    const std::vector<Case> cases = {
        {"halvoro://auth/callback?code=abc", "abc", {}},
        {"halvoro://auth/callback?error=x&code=abc", "abc", {}},
        {"halvoro://auth/callback?code=first&code=second", "first", {}},
        {"halvoro://auth/callback?code=&error_description=Email%20link%20expired&error=e",
         std::nullopt, "oauth callback: Email link expired"},
        {"halvoro://auth/callback?error_description=&error=access_denied", std::nullopt,
         "oauth callback: "},
        {"halvoro://auth/callback?error=access_denied", std::nullopt,
         "oauth callback: access_denied"},
        {"halvoro://auth/callback?state=1", std::nullopt, "oauth callback: callback had no code"},
        {"halvoro://auth/callback?code", std::nullopt, "oauth callback: callback had no code"},
        {"halvoro://auth/callback", std::nullopt, "oauth callback: no query items in callback URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The test URLs are plain ASCII, so reading them as Latin-1 changes no character.
        const Result<QString> parsed = OAuthCallback::parse(QUrl(QString::fromLatin1(c.url)));
        if (c.code) {
            EXPECT_EQ(parsed, *c.code);
        } else {
            ASSERT_FALSE(parsed.has_value());
            // Every failure shares one code and one user message; only the debug detail differs
            // between cases.
            EXPECT_EQ(parsed.error(),
                      (ZemError{ZemError::Code::signInFailed,
                                "Google sign-in didn't complete. Please try again.", c.detail}));
        }
    }
}

TEST(AuthSession, StoredFormRoundTripsAndNeedsEveryKey) {
    // The email is empty, so the round trip must keep an empty string rather than dropping the
    // key.
    const AuthSession session{"at", "rt",
                              QDateTime::fromMSecsSinceEpoch(1'750'000'000'123, Qt::UTC), ""};
    const QByteArray stored = session.toStoredJSON();
    // The keys come out in alphabetical order with no spaces. expiresAt is the Unix seconds less
    // 978,307,200, with the milliseconds as a fraction: 1,750,000,000.123 − 978,307,200 =
    // 771,692,800.123.
    EXPECT_EQ(stored,
              R"({"accessToken":"at","email":"","expiresAt":771692800.123,"refreshToken":"rt"})");
    EXPECT_EQ(AuthSession::fromStoredJSON(stored), session);
    // An unknown extra key is ignored, not rejected.
    EXPECT_EQ(
        AuthSession::fromStoredJSON(
            R"({"accessToken":"at","email":"","expiresAt":771692800.123,"refreshToken":"rt","x":1})"),
        session);

    // Refused in turn: a missing email, a missing expiresAt, an expiresAt given as a string, text
    // that is not JSON, a JSON array, and three numbers out of range. 9.3e15 seconds is 9.3e18
    // milliseconds, which is more than a signed 64-bit count can hold.
    for (const char* bad :
         {R"({"accessToken":"at","expiresAt":1,"refreshToken":"rt"})",
          R"({"accessToken":"at","email":"","refreshToken":"rt"})",
          R"({"accessToken":"at","email":"","expiresAt":"1","refreshToken":"rt"})", "not json",
          "[]",
          // Beyond what a time can hold: refused, never converted.
          R"({"accessToken":"at","email":"","expiresAt":1e300,"refreshToken":"rt"})",
          R"({"accessToken":"at","email":"","expiresAt":-1e300,"refreshToken":"rt"})",
          R"({"accessToken":"at","email":"","expiresAt":9.3e15,"refreshToken":"rt"})"}) {
        SCOPED_TRACE(bad);
        const AuthResult<AuthSession> decoded = AuthSession::fromStoredJSON(bad);
        ASSERT_FALSE(decoded.has_value());
        EXPECT_EQ(asZemError(decoded.error()), nullptr);  // the decoder's error, not ours
    }
}
