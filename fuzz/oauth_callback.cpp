// The browser's redirect URL, as the relay hands it over, through the callback parser.

#include <QUrl>

#include "Auth/OAuthCallback.h"
#include "FuzzInput.h"

using namespace halvoro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto code = OAuthCallback::parse(QUrl(QString::fromUtf8(fuzz::bytes(data, size))));
    fuzz::require(!code || !code->isEmpty(), "a code is never empty");
    fuzz::require(code || code.error().code == ZemError::Code::signInFailed,
                  "every unusable redirect is a failed sign-in");
    return 0;
}
