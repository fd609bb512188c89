// An event-stream body through the line reader and the parser. The first byte picks how the
// body is cut into pieces; the lines must not depend on the cuts.

#include <QStringList>

#include "FuzzInput.h"
#include "LLM/SSELineReader.h"
#include "LLM/SSEParser.h"

using namespace halvoro;

namespace {

QStringList readLines(QByteArrayView body, qsizetype pieceSize) {
    SSELineReader reader;
    QStringList lines;
    const auto sink = [&](QString line) {
        lines.append(std::move(line));
        return true;
    };
    for (qsizetype from = 0; from < body.size(); from += pieceSize) {
        reader.push(body.sliced(from, std::min(pieceSize, body.size() - from)), sink);
    }
    if (auto last = reader.finish()) {
        lines.append(*last);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const qsizetype pieceSize = data[0] % 16 + 1;
    const QByteArrayView body(data + 1, static_cast<qsizetype>(size - 1));

    const QStringList lines = readLines(body, body.size() + 1);
    fuzz::require(readLines(body, pieceSize) == lines, "lines do not depend on the pieces");

    SSEParser parser;
    for (const QString& line : lines) {
        fuzz::require(!line.contains('\n') && !line.contains('\r'), "a line has no terminator");
        parser.feed(line);
    }
    parser.flush();
    fuzz::require(!parser.pendingEvent() && !parser.pendingData(), "flush leaves the parser empty");
    return 0;
}
