// Two short texts (NUL between them) through the word diff. The kept and deleted stretches
// spell the original, the kept and inserted ones the correction (up to canonical
// equivalence), and the diff survives being stored as JSON.

#include "CorrectionCapture/CorrectionDiff.h"
#include "FuzzInput.h"
#include "Support/Text.h"

using namespace halvoro;

namespace {

// Beyond this the comparison table alone dominates each run.
constexpr std::size_t kMaxInput = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) {
        return 0;
    }
    const QList<QByteArray> texts = fuzz::fields(fuzz::bytes(data, size), 2);
    const QString original = QString::fromUtf8(texts[0]);
    const QString corrected = QString::fromUtf8(texts[1]);

    const CorrectionDiff diff = CorrectionDiff::compute(original, corrected);
    QString before;
    QString after;
    for (std::size_t i = 0; i < diff.spans.size(); ++i) {
        const CorrectionDiff::Span& span = diff.spans[i];
        fuzz::require(!span.text.isEmpty(), "no empty stretch");
        fuzz::require(i == 0 || diff.spans[i - 1].op != span.op, "neighbours differ in kind");
        if (span.op != CorrectionDiff::Op::insert) {
            before += span.text;
        }
        if (span.op != CorrectionDiff::Op::delete_) {
            after += span.text;
        }
    }
    fuzz::require(before == original, "kept and deleted stretches spell the original");
    fuzz::require(Text::canonicallyEqual(after, corrected),
                  "kept and inserted stretches spell the correction");

    const Result<QString> json = CorrectionDiff::jsonString(diff);
    fuzz::require(json.has_value(), "a diff of decoded text has a UTF-8 form");
    fuzz::require(CorrectionDiff::fromJson(json->toUtf8()) == diff, "the stored diff reads back");
    return 0;
}
