#pragma once

#include <QDateTime>

#include "Auth/AuthCoordinator.h"
#include "Auth/PKCEGenerator.h"
#include "Auth/QNetworkSupabaseAuthAPI.h"
#include "Auth/SupabaseTokenProvider.h"
#include "FakeAuthService.h"
#include "MemorySessionStorage.h"

namespace halvoro::test {

// The real sign-in stack against the loopback auth service, on the wall clock, with the
// session kept in memory: what the sign-in screens drive when a test uses them for real.
// `started` says whether the service came up.
struct LoopbackSignIn {
    FakeAuthService peer;
    bool started = peer.start();
    QNetworkSupabaseAuthAPI api{peer.baseURL(), peer.apiKey()};
    MemorySessionStorage storage;
    SupabaseTokenProvider provider{api, storage, [] { return QDateTime::currentDateTimeUtc(); }};
    PKCEGenerator pkce;
    AuthCoordinator coordinator{api, provider, pkce,
                                [] { return QDateTime::currentDateTimeUtc(); }};
};

}  // namespace halvoro::test
