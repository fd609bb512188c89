#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace halvoro {

// Splits an event-stream body, as it arrives in arbitrary pieces, into UTF-8 decoded
// lines. A line ends at LF, CR or CR LF; a CR LF pair cut between two pieces is still one
// terminator. Lines are split on bytes and decoded whole, so a multi-byte character cut
// between two pieces is decoded intact. Each byte is looked at once, whatever the
// chunking, so feeding a body byte by byte costs the same per byte as one large read.
//
// A line longer than kMaxLineBytes ends the reading: a peer that never sends a line break
// must not grow the buffer without bound.
class SSELineReader {
  public:
    static constexpr std::size_t kMaxLineBytes = std::size_t{16} * 1024 * 1024;

    // Receives one line; returns false to stop reading (the rest of the piece is dropped).
    using LineSink = std::function<bool(QString line)>;

    // Returns false when the sink asked to stop or a line grew past kMaxLineBytes.
    bool push(QByteArrayView piece, const LineSink& sink);
    // The unterminated last line, when the body ended without a terminator.
    std::optional<QString> finish();
    // A line grew past kMaxLineBytes; nothing more is read.
    bool overflowed() const { return overflowed_; }

  private:
    bool fits(qsizetype more) const {
        return partial_.size() + static_cast<std::size_t>(more) <= kMaxLineBytes;
    }
    bool overflow();

    std::string partial_;        // the unterminated line so far; appends stay inline and cheap
    bool skipLineFeed_ = false;  // the previous piece ended in CR
    bool overflowed_ = false;
};

}  // namespace halvoro
