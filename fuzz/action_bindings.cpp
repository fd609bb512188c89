// The stored shortcut list through its decoder. A list that decodes must encode and decode
// back to itself.

#include "FuzzInput.h"
#include "Support/ActionBinding.h"

using namespace halvoro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bindings = ActionBinding::decodeList(fuzz::bytes(data, size));
    if (bindings) {
        fuzz::require(ActionBinding::decodeList(ActionBinding::encodeList(*bindings)) == bindings,
                      "a decoded list reads back the same once stored");
    }
    return 0;
}
