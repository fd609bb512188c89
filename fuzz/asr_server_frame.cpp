// A text frame from the recognition service through the frame decoder.

#include "ASR/ASRServerFrame.h"
#include "FuzzInput.h"

using namespace halvoro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto frame = ASRServerFrame::decode(fuzz::bytes(data, size));
    fuzz::require(frame.has_value() || !frame.error().isEmpty(), "a refusal says why");
    return 0;
}
