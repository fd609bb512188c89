/*
 * Tests the server-sent-events reader and parser. The parser takes one decoded line at a time and
 * returns an event when that line completes one; flush hands over what is still pending at the
 * end. The line reader turns raw byte pieces into lines, whatever the terminator and wherever the
 * pieces are cut, and refuses lines over a byte limit. readBody chains the two the way the clients
 * do, so every parser case is run again as bytes.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <random>

#include "EventPrinters.h"
#include "LLM/SSELineReader.h"
#include "LLM/SSEParser.h"

using namespace halvoro;

namespace {

// Notation of the cases: E(x) "event: x", D(x) "data: x", C(x) ":x", B an empty line.
QString E(const QString& x) {
    return "event: " + x;
}
QString D(const QString& x) {
    return "data: " + x;
}
QString C(const QString& x) {
    return ":" + x;
}
// A default QString, fed as an empty line.
const QString B;

struct Delivery {
    int atLine;  // index of the line that delivered it; the line count means flush
    SSEEvent event;
    // Defaulted equality lets whole vectors of deliveries be compared in one EXPECT_EQ.
    bool operator==(const Delivery&) const = default;
};

// GoogleTest finds this overload for failure messages, which then show where each event was
// delivered.
void PrintTo(const Delivery& d, std::ostream* os) {
    *os << "@" << d.atLine << " ";
    PrintTo(d.event, os);
}

struct ParserCase {
    const char* name;
    QStringList lines;
    std::vector<Delivery> expected;
};

// The rules these cases fix: an event needs both a name and data. It is handed over by a blank
// line, by the next "event: " line or by flush. A later name or data replaces the earlier one. A
// blank line drops a lone field. Only the exact lowercase prefixes with one space count, and the
// rest of the line is kept, blanks included. A comment yields an event named ":" at once, with its
// text trimmed.
std::vector<ParserCase> parserCases() {
    return {
        {"pair delivered at blank", {E("token"), D("A"), B}, {{2, {"token", "A"}}}},
        {"next event line delivers, end flushes",
         {E("token"), D("A"), E("token"), D("B")},
         {{2, {"token", "A"}}, {4, {"token", "B"}}}},
        {"second data replaces the first", {E("token"), D("A"), D("B"), B}, {{3, {"token", "B"}}}},
        {"data without a name at blank", {D("A"), B}, {}},
        {"data without a name at end", {D("A")}, {}},
        {"name without data at blank", {E("done"), B}, {}},
        {"name without data at end", {E("done")}, {}},
        {"second name replaces the first", {E("a"), E("b"), D("x"), B}, {{3, {"b", "x"}}}},
        {"comment inside an event",
         {E("a"), D("x"), C(" ping "), B},
         {{2, {":", "ping"}}, {3, {"a", "x"}}}},
        {"bare colon", {E("a"), D("x"), ":"}, {{2, {":", ""}}, {3, {"a", "x"}}}},
        {"comment trims tabs and no-break spaces",
         {C("\t\u00a0 hi there\u3000\t")},
         {{0, {":", "hi there"}}}},
        {"prefixes without the blank are ignored",
         {E("a"), "data:x", D("y"), "event:b", B},
         {{4, {"a", "y"}}}},
        {"other fields and other letter case are ignored",
         {E("a"), "id: 7", "retry: 100", "Data: q", "EVENT: z", D("y"), B},
         {{6, {"a", "y"}}}},
        {"empty name is present", {E(""), D("x"), B}, {{2, {"", "x"}}}},
        {"empty data is present", {E("a"), D(""), B}, {{2, {"a", ""}}}},
        {"extra blanks belong to the value", {"event:  a ", "data:  x", B}, {{2, {" a ", " x"}}}},
        {"no blank lines between events",
         {E("token"), D("1"), E("token"), D("2"), E("done"), D("{}")},
         {{2, {"token", "1"}}, {4, {"token", "2"}}, {6, {"done", "{}"}}}},
        {"flush on a new parser", {}, {}},
        {"blank resets a lone name", {E("a"), B, D("x"), B}, {}},
    };
}

std::vector<Delivery> runLines(const QStringList& lines) {
    SSEParser parser;
    std::vector<Delivery> out;
    // The index goes with each event so the cases can tell which line delivered it.
    for (int i = 0; i < lines.size(); ++i) {
        if (auto event = parser.feed(lines[i])) {
            out.push_back({i, *event});
        }
    }
    if (auto event = parser.flush()) {
        out.push_back({static_cast<int>(lines.size()), *event});
    }
    // Flush must also clear both pending fields, or a reused parser would mix events.
    EXPECT_FALSE(parser.pendingEvent() || parser.pendingData()) << "flush leaves it empty";
    return out;
}

// Positions are dropped because a byte body is read without line indexes; only the events and
// their order are compared.
std::vector<SSEEvent> eventsOf(const std::vector<Delivery>& deliveries) {
    std::vector<SSEEvent> events;
    for (const auto& d : deliveries) {
        events.push_back(d.event);
    }
    return events;
}

// Reads a whole body in the given pieces the way the clients do.
std::vector<SSEEvent> readBody(const QByteArray& body, const std::vector<qsizetype>& cuts) {
    SSELineReader reader;
    SSEParser parser;
    std::vector<SSEEvent> events;
    const auto sink = [&](QString line) {
        if (auto event = parser.feed(line)) {
            events.push_back(*event);
        }
        return true;
    };
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        reader.push(QByteArrayView(body).sliced(from, cut - from), sink);
        from = cut;
    }
    reader.push(QByteArrayView(body).sliced(from), sink);
    if (auto last = reader.finish()) {
        sink(*last);
    }
    if (auto event = parser.flush()) {
        events.push_back(*event);
    }
    return events;
}

QByteArray joinLines(const QStringList& lines, const char* terminator) {
    QByteArray body;
    for (const QString& line : lines) {
        // The terminator follows every line, the last one too, so a trailing blank line is really
        // there.
        body += line.toUtf8() + terminator;
    }
    return body;
}

}  // namespace

TEST(SSEParser, FollowsTheLineRules) {
    for (const auto& c : parserCases()) {
        EXPECT_EQ(runLines(c.lines), c.expected) << c.name;
    }
}

TEST(SSEParser, CommentLeavesThePendingFieldsAlone) {
    SSEParser parser;
    parser.feed(E("a"));
    parser.feed(D("x"));
    // A comment comes back at once even with a name and data pending, and leaves both in place.
    EXPECT_EQ(parser.feed(C("beat")), (SSEEvent{":", "beat"}));
    EXPECT_EQ(parser.pendingEvent(), QString("a"));
    EXPECT_EQ(parser.pendingData(), QString("x"));
}

// Every case again as a body: with each line terminator, read in one piece, one byte at a
// time and in random pieces; the events must not depend on how the bytes arrived.
TEST(SSELineReader, SameEventsWhateverTheTerminatorAndChunking) {
    // A fixed seed keeps the random cuts the same on every run.
    std::mt19937 random(20240611);
    for (const auto& c : parserCases()) {
        const auto expected = eventsOf(c.expected);
        // A lone "\r" must end a line, and "\r\n" must end only one.
        for (const char* terminator : {"\n", "\r", "\r\n"}) {
            const QByteArray body = joinLines(c.lines, terminator);
            SCOPED_TRACE(std::string(c.name) + " / terminator " +
                         QByteArray(terminator).toPercentEncoding().toStdString());
            EXPECT_EQ(readBody(body, {}), expected);
            std::vector<qsizetype> everyByte;
            for (qsizetype i = 1; i < body.size(); ++i) {
                everyByte.push_back(i);
            }
            EXPECT_EQ(readBody(body, everyByte), expected) << "byte by byte";
            // A body of one byte or none has no inner offset to cut at. Each offset becomes a cut
            // with a chance of one in four.
            for (int round = 0; round < 20 && body.size() > 1; ++round) {
                std::vector<qsizetype> cuts;
                for (qsizetype i = 1; i < body.size(); ++i) {
                    if (random() % 4 == 0) {
                        cuts.push_back(i);
                    }
                }
                EXPECT_EQ(readBody(body, cuts), expected) << "random round " << round;
            }
        }
    }
}

TEST(SSELineReader, MultiByteCharactersSurviveAnyCut) {
    // The text holds two-, three- and four-byte UTF-8 sequences. Cutting at every offset splits
    // each of them, so the reader must hold partial bytes until the sequence completes.
    const QString text =
        QString::fromUtf8("h\u00e9 \u4f60\u597d \U0001F44D\U0001F3FD \u0915\u094d\u0937");
    const QByteArray body = "event: token\r\ndata: " + text.toUtf8() + "\r\n\r\n";
    const std::vector<SSEEvent> expected{{"token", text}};
    for (qsizetype cut = 1; cut < body.size(); ++cut) {
        EXPECT_EQ(readBody(body, {cut}), expected) << "cut at " << cut;
    }
}

TEST(SSELineReader, LastLineWithoutTerminatorAndStopRequests) {
    SSELineReader reader;
    QStringList lines;
    const auto collect = [&](QString line) {
        lines << line;
        return true;
    };
    // The "\r" ends one piece and the "\n" starts the next; they count as one terminator, so no
    // extra empty line appears after "a".
    reader.push("a\r", collect);
    reader.push("\nb\n\nc", collect);
    EXPECT_EQ(lines, (QStringList{"a", "b", ""}));
    EXPECT_EQ(reader.finish(), QString("c"));
    // finish hands the unterminated "c" over once; a second call has nothing left.
    EXPECT_EQ(reader.finish(), std::nullopt);

    SSELineReader stopping;
    QStringList seen;
    // The sink's false for "two" stops the push, which then returns false, so "three" is never
    // read.
    EXPECT_FALSE(stopping.push("one\ntwo\nthree\n", [&](QString line) {
        seen << line;
        return line != "two";
    }));
    EXPECT_EQ(seen, (QStringList{"one", "two"}));
}

// A peer that never sends a line break must not grow the buffer without bound; a line of
// exactly the limit still reads, whether it arrives in one piece or many.
TEST(SSELineReader, LineLongerThanTheLimitEndsTheReading) {
    const qsizetype limit = static_cast<qsizetype>(SSELineReader::kMaxLineBytes);
    const QByteArray atLimit(limit, 'a');
    // The limit is pushed either in one piece or in 1 MiB pieces, so the length check must hold
    // across pushes.
    for (qsizetype pieceSize : {limit, qsizetype{1} << 20}) {
        SSELineReader reader;
        qsizetype lengthSeen = -1;
        const auto sink = [&](QString line) {
            lengthSeen = line.size();
            return true;
        };
        for (qsizetype from = 0; from < limit; from += pieceSize) {
            EXPECT_TRUE(reader.push(QByteArrayView(atLimit).sliced(from, pieceSize), sink));
        }
        EXPECT_TRUE(reader.push("\n", sink));
        EXPECT_EQ(lengthSeen, limit);

        // Another line of exactly the limit, still unterminated, is not yet an overflow. The "b"
        // pushed next makes it one byte too long.
        EXPECT_TRUE(reader.push(QByteArrayView(atLimit).sliced(0, pieceSize), sink));
        for (qsizetype from = pieceSize; from < limit; from += pieceSize) {
            reader.push(QByteArrayView(atLimit).sliced(from, pieceSize), sink);
        }
        EXPECT_FALSE(reader.overflowed());
        EXPECT_FALSE(reader.push("b\n", sink)) << "piece " << pieceSize;
        EXPECT_TRUE(reader.overflowed());
        // After an overflow every push fails and finish returns nothing, so the partial line is
        // never delivered.
        EXPECT_FALSE(reader.push("c\n", sink)) << "nothing is read after the overflow";
        EXPECT_EQ(reader.finish(), std::nullopt);
    }
}
