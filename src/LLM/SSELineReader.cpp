/*
 * Splits streamed bytes into lines. push scans each piece once and keeps any unterminated tail in
 * partial_ until a later terminator or finish. A CR at the end of a piece sets skipLineFeed_, so
 * an LF that starts the next piece is swallowed. An overflow is permanent and frees the buffer.
 */
#include "LLM/SSELineReader.h"

namespace halvoro {

bool SSELineReader::overflow() {
    overflowed_ = true;
    std::string().swap(partial_);  // gives the memory back at once
    return false;
}

bool SSELineReader::push(QByteArrayView piece, const LineSink& sink) {
    if (overflowed_) {
        return false;
    }
    const char* data = piece.data();
    const qsizetype size = piece.size();
    qsizetype i = 0;
    // Only the first byte of a piece can complete a CR LF pair split across pieces; an empty piece
    // leaves the flag set for the next one.
    if (skipLineFeed_ && size > 0) {
        skipLineFeed_ = false;
        if (data[0] == '\n') {
            i = 1;
        }
    }
    while (i < size) {
        qsizetype end = i;
        while (end < size && data[end] != '\n' && data[end] != '\r') {
            ++end;
        }
        // The check runs before appending and counts bytes already buffered: with exactly 16 MiB
        // buffered, one more byte overflows even if a terminator follows it.
        if (!fits(end - i)) {
            return overflow();
        }
        // This piece has no terminator, so the tail is kept until more bytes arrive.
        if (end == size) {
            partial_.append(data + i, size - i);
            return true;
        }
        QString line;
        if (partial_.empty()) {
            line = QString::fromUtf8(data + i, end - i);
        } else {
            partial_.append(data + i, end - i);
            line = QString::fromUtf8(partial_.data(), static_cast<qsizetype>(partial_.size()));
            partial_.clear();  // keeps the capacity for the next long line
        }
        // A CR LF inside the piece consumes both bytes; a CR that ends the piece leaves the LF
        // check to the next push.
        if (data[end] == '\r') {
            if (end + 1 < size) {
                if (data[end + 1] == '\n') {
                    ++end;
                }
            } else {
                skipLineFeed_ = true;
            }
        }
        // i moves past the terminator before the sink runs, so a false return drops the rest of
        // the piece.
        i = end + 1;
        if (!sink(std::move(line))) {
            return false;
        }
    }
    return true;
}

std::optional<QString> SSELineReader::finish() {
    // A trailing CR needs no further LF once the body has ended.
    skipLineFeed_ = false;
    if (partial_.empty()) {
        return std::nullopt;
    }
    QString line = QString::fromUtf8(partial_.data(), static_cast<qsizetype>(partial_.size()));
    partial_.clear();
    return line;
}

}  // namespace halvoro
