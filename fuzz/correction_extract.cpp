// Correction capture on short texts: what was typed, the field before and after (NUL
// between them), and the first byte's low bit for a change of application.

#include "CorrectionCapture/CorrectionObserver.h"
#include "FuzzInput.h"
#include "Support/Text.h"

using namespace halvoro;

namespace {

constexpr std::size_t kMaxInput = 1024;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > kMaxInput) {
        return 0;
    }
    const bool appChanged = (data[0] & 1) != 0;
    const QList<QByteArray> texts = fuzz::fields(fuzz::bytes(data + 1, size - 1), 3);
    const QString injected = QString::fromUtf8(texts[0]);
    const QString before = QString::fromUtf8(texts[1]);
    const QString after = QString::fromUtf8(texts[2]);

    const auto event = CorrectionObserver::extract(injected, before, after, appChanged);
    if (event) {
        fuzz::require(!appChanged, "nothing is captured across applications");
        fuzz::require(event->original == injected, "the event carries what was typed");
        fuzz::require(Text::nfc(after).contains(event->correctedText),
                      "the correction is a part of the edited field");
        fuzz::require(!Text::canonicallyEqual(event->correctedText, injected),
                      "an unchanged text is no correction");
    }
    return 0;
}
