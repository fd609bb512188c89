// A backend error body through the envelope decoder.

#include "FuzzInput.h"
#include "LLM/ProxyHTTPErrorEnvelope.h"

using namespace halvoro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProxyHTTPErrorEnvelope::decode(fuzz::bytes(data, size));
    return 0;
}
