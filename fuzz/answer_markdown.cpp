// An answer's Markdown through the inline parser and the block layer. The first byte picks
// how the rest is read: as UTF-8, or as raw UTF-16 (which reaches NULs and lone
// surrogates). Time limits cannot see a parser that reads each character a thousand times
// on a short input, so the parser's own count of reads is held to a small multiple of the
// text's length.

#include <QString>
#include <cstring>

#include "AnswerPanel/AnswerMarkdown.h"
#include "AnswerPanel/MarkdownInline.h"
#include "FuzzInput.h"

using namespace halvoro;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto* body = reinterpret_cast<const char*>(data + 1);
    const auto length = static_cast<qsizetype>(size - 1);
    QString text;
    if (data[0] % 2 == 0) {
        text = QString::fromUtf8(body, length);
    } else {
        // Copied, not cast: the bytes need not sit at an even address.
        text = QString(length / 2, Qt::Uninitialized);
        std::memcpy(text.data(), body, static_cast<std::size_t>(length / 2) * sizeof(QChar));
    }

    qsizetype reads = 0;
    const auto runs = MarkdownInline::parse(text, &reads);
    fuzz::require(reads <= MarkdownInline::readsPerCharacter * text.size() + 64,
                  "the parser reads each character a bounded number of times");
    if (runs) {
        const QString plain = MarkdownInline::plainText(*runs);
        fuzz::require(plain.size() <= text.size(), "plain text only drops characters");
        for (const MarkdownInline::Run& run : *runs) {
            fuzz::require(!run.text.isEmpty(), "no empty runs");
        }
    }

    // The block layer over the same text: it must finish, whatever the text holds (a
    // paragraph of a lone carriage return may leave a line break at the end).
    static_cast<void>(AnswerMarkdown::markdownPlainText(text));
    return 0;
}
