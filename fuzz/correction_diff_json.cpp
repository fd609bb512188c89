// A stored diff through its JSON decoder. A diff that decodes and has a UTF-8 form must
// come back the same from the JSON we write.

#include "CorrectionCapture/CorrectionDiff.h"
#include "FuzzInput.h"

using namespace halvoro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto diff = CorrectionDiff::fromJson(fuzz::bytes(data, size));
    if (!diff) {
        return 0;
    }
    if (const Result<QString> json = CorrectionDiff::jsonString(*diff)) {
        fuzz::require(CorrectionDiff::fromJson(json->toUtf8()) == diff,
                      "a decoded diff reads back the same once stored");
    }
    return 0;
}
