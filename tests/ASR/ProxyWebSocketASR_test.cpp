/*
 * End-to-end tests of ProxyWebSocketASR against a scripted WebSocket peer running in the same
 * process. The peer answers chosen client frames with scripted actions such as text, binary, close
 * or abort, and it records each connection's path, token, frames and close code. The fixture
 * collects every ASREvent the client reports and captures the asr log category. The tests cover a
 * full exchange, token handling, refused and lost connections, malformed server frames, restarts
 * and cancels in mid-exchange, and a stalled peer. Waits poll with timeouts, and settle spins a
 * little longer so that late, unwanted events are caught.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <thread>

#include "ASR/ProxyWebSocketASR.h"
#include "LogCapture.h"
#include "support/ASR/ASRTestPeer.h"
#include "support/FakeAccessTokenProvider.h"
#include "support/LineHandler.h"
#include "support/TestUtil.h"

using namespace halvoro;
using test::ASRTestPeer;
using test::PeerAction;
using test::PeerFrame;

namespace {

using namespace std::chrono_literals;

// Compact form, so each frame is a single line of JSON.
QString frameJson(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
PeerAction partial(const QString& text, const QString& language) {
    return PeerAction::text(
        frameJson({{"type", "partial"}, {"text", text}, {"language", language}}));
}
// Language defaults to JSON null, which the client reports as no language (nullopt).
PeerAction finalText(const QString& text, const QJsonValue& language = QJsonValue::Null) {
    return PeerAction::text(frameJson({{"type", "final"}, {"text", text}, {"language", language}}));
}
PeerAction errorFrame(const QString& code, const QString& message) {
    return PeerAction::text(frameJson({{"type", "error"}, {"code", code}, {"message", message}}));
}
const PeerAction kDone = PeerAction::text(R"({"type":"done"})");

// A chunk whose first four bytes carry its sequence number.
QByteArray chunk(int sequence, int size = 2730) {
    // Fills with the low seven bits of the sequence, then overwrites the first four bytes with the
    // sequence in little-endian order. For example, 258 gives 02 01 00 00 followed by 0x02 fill.
    // Size must be at least four.
    QByteArray bytes(size, static_cast<char>(sequence & 0x7f));
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((sequence >> (8 * i)) & 0xff);
    }
    return bytes;
}
int sequenceOf(const QByteArray& bytes) {
    // Reassembles the little-endian value that chunk wrote, so any chunk of four or more bytes
    // reads back its sequence.
    int sequence = 0;
    for (int i = 0; i < 4; ++i) {
        sequence |= (static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return sequence;
}

QStringList typesOf(const QList<PeerFrame>& frames) {
    QStringList types;
    for (const PeerFrame& frame : frames) {
        // Binary frames show as audio and text frames as their type field, which keeps the
        // expected orders short.
        types.append(frame.binary ? QStringLiteral("audio") : frame.type());
    }
    return types;
}

// Returns null for any event that is not an error, so one call serves both to test and to read the
// error.
const ZemError* errorOf(const ASREvent& event) {
    const auto* error = std::get_if<ASREvent::Error>(&event.payload);
    return error ? &error->error : nullptr;
}

class ProxyWebSocketASRTest : public ::testing::Test {
  protected:
    // Replaces the client and its callback. The events vector stays shared, so tests that start
    // over clear it themselves. Each event is stored before onEvent runs, so the callback already
    // sees it in events.
    void makeClient(QUrl url) {
        client = std::make_unique<ProxyWebSocketASR>(
            std::move(url), tokens, ProxyWebSocketASR::Callbacks{[this](const ASREvent& event) {
                events.push_back(event);
                if (onEvent) {
                    onEvent(event);
                }
            }});
    }
    // Every test starts with a client aimed at the fixture's peer.
    void SetUp() override { makeClient(peer.url()); }

    bool waitForEvents(std::size_t count) {
        // Each wait is bounded at ten seconds, so a missing event fails the test instead of
        // hanging it.
        return test::waitUntil([&] { return events.size() >= count; }, 10s);
    }
    bool waitForFrames(int connection, int count) {
        return test::waitUntil([&] { return peer.connection(connection).frames.size() >= count; },
                               10s);
    }
    // Waits for a terminal event, then a little longer to catch anything that follows it.
    void settle() {
        test::waitUntil([&] { return !events.empty() && events.back().isTerminal(); }, 10s);
        test::spin(150ms);
    }

    // Members are destroyed in reverse order: the client goes first and the log capture last, so
    // the capture covers the client's whole life.
    test::LogCapture log{"com.halvoro.Halvoro.asr"};
    ASRTestPeer peer;
    test::FakeAccessTokenProvider tokens;
    std::vector<ASREvent> events;
    std::function<void(const ASREvent&)> onEvent;
    std::unique_ptr<ProxyWebSocketASR> client;
};

TEST_F(ProxyWebSocketASRTest, FullExchangeEndToEnd) {
    // The peer answers start with a partial, the second audio frame with a final, and end with a
    // partial, a final and done.
    peer.onText("start", {partial("hel", "en")});
    peer.onAudio(2, {finalText("Hello ", "en")});
    peer.onText("end", {partial("wor", "en"), finalText("world."), kDone});

    const ASRExchangeId id = client->start({"zh", "en"}, {"Halvoro", "Zem"});
    client->sendAudio(chunk(1));
    client->sendAudio(chunk(2));
    client->sendVoiced();
    client->sendAudio(chunk(3));
    client->finish();
    // Five events are expected: two partials, two finals and done.
    ASSERT_TRUE(waitForEvents(5));
    settle();

    const std::vector<ASREvent> expected{
        {id, ASREvent::Partial{"hel", "en"}},
        {id, ASREvent::Final{"Hello ", "en"}},
        {id, ASREvent::Partial{"wor", "en"}},
        {id, ASREvent::Final{"world.", std::nullopt}},
        {id, ASREvent::Done{}},
    };
    EXPECT_EQ(events, expected);

    // One connection, on the stream path, carrying the token the fake provider hands out.
    ASSERT_EQ(peer.connectionCount(), 1);
    const test::PeerConnection connection = peer.connection(0);
    EXPECT_EQ(connection.path, "/v1/asr/stream");
    EXPECT_EQ(connection.token, "test-token");
    EXPECT_EQ(typesOf(connection.frames),
              QStringList({"start", "audio", "audio", "voiced", "audio", "end"}));
    const QJsonObject start = QJsonDocument::fromJson(connection.frames[0].data).object();
    EXPECT_EQ(start.value("languageHints").toArray(), QJsonArray({"zh", "en"}));
    EXPECT_EQ(start.value("dictionary").toArray(), QJsonArray({"Halvoro", "Zem"}));
    EXPECT_EQ(connection.frames[1].data, chunk(1));
    EXPECT_EQ(connection.frames[2].data, chunk(2));
    // frames[3] is the voiced text frame, so the third chunk sits at index 4.
    EXPECT_EQ(connection.frames[4].data, chunk(3));

    const QStringList lines = log.lines();
    EXPECT_TRUE(lines.contains("ASR session started (langs=zh,en)"))
        << lines.join('\n').toStdString();
    // 2730 is chunk's default size; three chunks make the 8190 bytes.
    EXPECT_TRUE(lines.contains("WS: first audio frame sent (2730 bytes)"));
    EXPECT_TRUE(lines.contains("WS: audio stream finished, sent 3 frames (8190 bytes)"));
    // No log line may contain the token.
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains("test-token")) << line.toStdString();
    }

    // After done the connection stays open until the owner moves on.
    EXPECT_FALSE(peer.connection(0).disconnected);
    client->cancel();
    ASSERT_TRUE(test::waitUntil([&] { return peer.connection(0).disconnected; }, 10s));
    EXPECT_EQ(peer.connection(0).closeCode, 1000);
}

TEST_F(ProxyWebSocketASRTest, TheTokenTravelsEncodedInTheQueryOnly) {
    // A token full of reserved URL characters checks that it reaches the peer unchanged after
    // encoding.
    const QString token = "a+b/c=d&e f%";
    tokens.script({token});
    peer.requireToken(token);
    peer.onText("start", {kDone});
    client->start({}, {});
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events[0].payload, ASREvent::Payload(ASREvent::Done{}));
    EXPECT_EQ(peer.connection(0).token, token);

    // socketURL drops the existing query, sets token as the only parameter with & encoded as %26,
    // and keeps the fragment.
    const QUrl url = ProxyWebSocketASR::socketURL(
        QUrl("wss://api.example.com/v1/asr/stream?stale=1#frag"), "t&k");
    EXPECT_EQ(url.toString(QUrl::FullyEncoded),
              "wss://api.example.com/v1/asr/stream?token=t%26k#frag");
}

TEST_F(ProxyWebSocketASRTest, ATokenFailureIsPassedOnAndNothingConnects) {
    const ZemError notSignedIn{ZemError::Code::notAuthenticated, "Sign in to dictate.",
                               "token provider: no session"};
    // The provider fails, so the client reports that same error and never opens a socket. The
    // audio and finish calls that follow produce nothing.
    tokens.script({std::unexpected(notSignedIn)});
    const ASRExchangeId id = client->start({"en"}, {});
    client->sendAudio(chunk(1));
    client->finish();
    settle();
    EXPECT_EQ(events, (std::vector<ASREvent>{{id, ASREvent::Error{notSignedIn}}}));
    EXPECT_EQ(peer.handshakeCount(), 0);
}

TEST_F(ProxyWebSocketASRTest, RefusedHandshakesGiveExactlyOneError) {
    // A wrong token and a plain 401 both map to sessionExpired; any other refusal is a transport
    // failure.
    const ZemError expired{ZemError::Code::sessionExpired, "Your session expired — sign in again.",
                           "WS upgrade rejected: HTTP 401"};
    const struct {
        const char* name;
        std::function<void(ASRTestPeer&)> script;
        std::optional<ZemError> exactly;  // otherwise a transport failure
    } cases[] = {
        {"wrong token", [](ASRTestPeer& p) { p.requireToken("fresh-token"); }, expired},
        {"401", [](ASRTestPeer& p) { p.refuseHandshakes(401); }, expired},
        {"403", [](ASRTestPeer& p) { p.refuseHandshakes(403); }, std::nullopt},
        {"500", [](ASRTestPeer& p) { p.refuseHandshakes(500); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh peer, so its handshake and connection counts start at zero.
        ASRTestPeer refusing;
        c.script(refusing);
        events.clear();
        makeClient(refusing.url());
        client->start({}, {});
        client->sendAudio(chunk(1));
        settle();
        ASSERT_EQ(events.size(), 1u);
        const ZemError* error = errorOf(events[0]);
        ASSERT_NE(error, nullptr);
        if (c.exactly) {
            EXPECT_EQ(*error, *c.exactly);
        } else {
            EXPECT_EQ(error->code, ZemError::Code::networkUnreachable);
            EXPECT_EQ(error->userMessage, "Couldn't reach the dictation service.");
            EXPECT_TRUE(error->debugDetail.startsWith("WS transport error: QAbstractSocket "))
                << error->debugDetail.toStdString();
        }
        EXPECT_FALSE(error->debugDetail.contains("test-token"));
        // One handshake attempt, with no retry and no connection opened.
        EXPECT_EQ(refusing.handshakeCount(), 1);
        EXPECT_EQ(refusing.connectionCount(), 0);
    }
}

TEST_F(ProxyWebSocketASRTest, NoServiceListeningIsATransportFailure) {
    // Binds port 0 to get a free port, then closes it so that nothing listens there.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    makeClient(QUrl(QStringLiteral("ws://127.0.0.1:%1/v1/asr/stream").arg(port)));
    client->start({}, {});
    settle();
    ASSERT_EQ(events.size(), 1u);
    const ZemError* error = errorOf(events[0]);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code, ZemError::Code::networkUnreachable);
    EXPECT_TRUE(error->debugDetail.startsWith("WS transport error: QAbstractSocket 0 — "))
        << error->debugDetail.toStdString();
}

TEST_F(ProxyWebSocketASRTest, ServerErrorFramesMapToErrorsAndEndReceiving) {
    // Known server codes map to fixed codes and messages. An unknown code becomes unexpected and
    // shows the server's own message.
    const struct {
        const char* code;
        const char* message;
        ZemError::Code expectedCode;
        const char* expectedMessage;
    } cases[] = {
        {"upstream_timeout", "slow", ZemError::Code::asrTimeout,
         "That took too long. Please try again."},
        {"concurrency_limit", "busy", ZemError::Code::asrConcurrencyLimit,
         "Too many dictations at once. Finish one and try again."},
        {"unauthorized", "who?", ZemError::Code::sessionExpired,
         "Your session expired — sign in again."},
        {"disk_on_fire", "The service broke.", ZemError::Code::unexpected, "The service broke."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        events.clear();
        // The final sent after the error must not be reported, leaving only the partial and the
        // error.
        peer.onText("start",
                    {partial("a", "en"), errorFrame(c.code, c.message), finalText("late")});
        const ASRExchangeId id = client->start({}, {});
        settle();
        ASSERT_EQ(events.size(), 2u);
        // debugDetail carries the server's code but not its message.
        EXPECT_EQ(events[1], (ASREvent{id, ASREvent::Error{ZemError{
                                               c.expectedCode, c.expectedMessage,
                                               QStringLiteral("ASR server: code=") + c.code}}}));
    }
}

TEST_F(ProxyWebSocketASRTest, AConnectionLostBeforeDoneIsOneTransportError) {
    const struct {
        const char* name;
        std::function<void()> script;
    } cases[] = {
        {"close after a final",
         [&] {
             // The peer closes cleanly after a final but before sending done.
             peer.onText("start", {finalText("hi"), PeerAction::close()});
         }},
        {"abort mid-stream", [&] { peer.onAudio(2, {PeerAction::abort()}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        c.script();
        const ASRExchangeId id = client->start({}, {});
        for (int i = 1; i <= 3; ++i) {
            client->sendAudio(chunk(i));
        }
        settle();
        client->sendAudio(chunk(4));  // the connection is gone: nothing more is reported
        client->finish();
        test::spin(100ms);
        ASSERT_FALSE(events.empty());
        int errors = 0;
        // Every event belongs to this exchange, and exactly one of them is an error.
        for (const ASREvent& event : events) {
            EXPECT_EQ(event.exchange, id);
            if (const ZemError* error = errorOf(event)) {
                ++errors;
                EXPECT_EQ(error->code, ZemError::Code::networkUnreachable);
                EXPECT_EQ(error->userMessage, "Couldn't reach the dictation service.");
                EXPECT_TRUE(error->debugDetail.startsWith("WS transport error: "));
            }
        }
        EXPECT_EQ(errors, 1);
        // Clears this case's scripts before the next case runs.
        peer.onText("start", {});
        peer.onAudio(2, {});
    }
}

TEST_F(ProxyWebSocketASRTest, ACloseAfterDoneIsNotReported) {
    // Done comes first, so the peer's close after it is not an error.
    peer.onText("start", {kDone, PeerAction::close()});
    const ASRExchangeId id = client->start({}, {});
    ASSERT_TRUE(test::waitUntil(
        [&] { return peer.connectionCount() == 1 && peer.connection(0).disconnected; }, 10s));
    test::spin(100ms);
    EXPECT_EQ(events, (std::vector<ASREvent>{{id, ASREvent::Done{}}}));
}

TEST_F(ProxyWebSocketASRTest, DoneBeforeTheEndFrameLeavesTheSendSideRunning) {
    // Done arrives right after start, yet the client still sends the later audio, voiced and end
    // frames.
    peer.onText("start", {kDone});
    const ASRExchangeId id = client->start({}, {});
    ASSERT_TRUE(waitForEvents(1));
    client->sendAudio(chunk(1));
    client->sendVoiced();
    client->sendAudio(chunk(2));
    client->finish();
    ASSERT_TRUE(waitForFrames(0, 5));
    EXPECT_EQ(typesOf(peer.connection(0).frames),
              QStringList({"start", "audio", "voiced", "audio", "end"}));
    EXPECT_EQ(events, (std::vector<ASREvent>{{id, ASREvent::Done{}}}));
}

TEST_F(ProxyWebSocketASRTest, MalformedServerFramesAreLoggedAndSkipped) {
    // Three bad frames are each logged: a wrong-case type, non-JSON text and an error without a
    // message. The binary frame is dropped with no log line, and the final and done still arrive.
    peer.onText("start", {
                             PeerAction::text(R"({"type":"Partial","text":"x"})"),
                             PeerAction::text("not json"),
                             PeerAction::text(R"({"type":"error","code":"x"})"),
                             PeerAction::binary("\x01\x02"),
                             finalText("ok", "en"),
                             kDone,
                         });
    const ASRExchangeId id = client->start({}, {});
    settle();
    EXPECT_EQ(events,
              (std::vector<ASREvent>{{id, ASREvent::Final{"ok", "en"}}, {id, ASREvent::Done{}}}));
    const QStringList bad = log.linesStartingWith("Bad ASR frame: ");
    ASSERT_EQ(bad.size(), 3) << bad.join('\n').toStdString();
    EXPECT_EQ(
        bad[0],
        R"(Bad ASR frame: Unknown ASR frame type: Partial raw={"type":"Partial","text":"x"})");
    EXPECT_TRUE(bad[1].endsWith(" raw=not json"));
    EXPECT_TRUE(bad[2].startsWith(R"(Bad ASR frame: missing key "message" raw=)"));
}

// A frame's raw text is the peer's: each bad frame is one log line, its controls escaped.
TEST_F(ProxyWebSocketASRTest, ABadFramesRawTextStaysOnItsLogLine) {
    const test::LineHandler lineHandler;
    QList<PeerAction> frames;
    // The expectations below require these texts to yield three bad-frame lines, with newline,
    // carriage return and escape bytes written out as escapes.
    for (const QString& text : test::forgingTexts()) {
        frames.push_back(PeerAction::text(text));
    }
    frames.push_back(kDone);
    peer.onText("start", frames);
    client->start({}, {});
    settle();
    const QStringList bad = log.linesStartingWith("Bad ASR frame: ");
    ASSERT_EQ(bad.size(), 3) << bad.join('|').toStdString();
    for (const QString& line : bad) {
        EXPECT_TRUE(test::isOneLine(line)) << line.toStdString();
    }
    EXPECT_TRUE(bad[0].endsWith(R"(raw=a\nINFO forged line)")) << bad[0].toStdString();
    EXPECT_TRUE(bad[1].endsWith(R"(raw=a\rforged)")) << bad[1].toStdString();
    EXPECT_TRUE(bad[2].endsWith(R"(raw=a\u{001b}[31mred\u{001b}[0m)")) << bad[2].toStdString();
}

TEST_F(ProxyWebSocketASRTest, AudioOutsideAnOpenExchangeGoesNowhere) {
    client->sendAudio(chunk(1));  // before any start
    client->start({}, {});
    client->sendAudio(chunk(2));
    client->finish();
    client->sendAudio(chunk(3));  // after finish
    client->sendVoiced();
    // Only start, the audio sent while the exchange was open, and end reach the peer; audio and
    // voiced after finish are dropped.
    ASSERT_TRUE(waitForFrames(0, 3));
    test::spin(100ms);
    const QList<PeerFrame> frames = peer.connection(0).frames;
    EXPECT_EQ(typesOf(frames), QStringList({"start", "audio", "end"}));
    EXPECT_EQ(frames[1].data, chunk(2));

    client->cancel();
    client->sendAudio(chunk(4));  // after cancel
    // Cancel closes the connection with the normal WebSocket code 1000 and reports no event.
    ASSERT_TRUE(test::waitUntil([&] { return peer.connection(0).disconnected; }, 10s));
    EXPECT_EQ(peer.connection(0).closeCode, 1000);
    EXPECT_EQ(peer.connection(0).frames.size(), 3);
    EXPECT_TRUE(events.empty());
}

TEST_F(ProxyWebSocketASRTest, CancelWhileTheTokenIsFetchedNeverConnects) {
    // Cancel comes while the token is still being fetched, so no handshake ever happens.
    client->start({}, {});
    client->sendAudio(chunk(1));
    client->cancel();
    test::spin(300ms);
    EXPECT_EQ(peer.handshakeCount(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ProxyWebSocketASRTest, RestartWhileTheTokenIsFetchedConnectsOnlyTheNewExchange) {
    // The peer replies only to end, so any reply belongs to the exchange that finishes.
    peer.onText("end", {finalText("second"), kDone});
    client->start({"en"}, {});
    // The second start replaces the first before it connects, so the single connection carries the
    // second exchange's hints.
    const ASRExchangeId second = client->start({"de"}, {});
    client->sendAudio(chunk(1));
    client->finish();
    settle();
    EXPECT_EQ(events, (std::vector<ASREvent>{{second, ASREvent::Final{"second", std::nullopt}},
                                             {second, ASREvent::Done{}}}));
    ASSERT_EQ(peer.connectionCount(), 1);
    const QJsonObject start = QJsonDocument::fromJson(peer.connection(0).frames[0].data).object();
    EXPECT_EQ(start.value("languageHints").toArray(), QJsonArray({"de"}));
}

TEST_F(ProxyWebSocketASRTest, RestartWhileStreamingDropsEverythingOfTheOldExchange) {
    const ASRExchangeId first = client->start({}, {});
    client->sendAudio(chunk(1));
    ASSERT_TRUE(waitForFrames(0, 2));

    // The old connection fails just as the owner moves on: its error must not end the
    // next dictation.
    peer.act({errorFrame("upstream_timeout", "slow")});
    const ASRExchangeId second = client->start({}, {});
    EXPECT_NE(first, second);
    // The second exchange gets done when it ends.
    peer.onText("end", {kDone});
    client->sendAudio(chunk(2));
    client->finish();
    settle();

    EXPECT_EQ(events, (std::vector<ASREvent>{{second, ASREvent::Done{}}}));
    ASSERT_TRUE(test::waitUntil([&] { return peer.connection(0).disconnected; }, 10s));
    EXPECT_EQ(peer.connection(0).closeCode, 1000);
    // The old connection saw only start and audio, never end, and was closed normally.
    EXPECT_EQ(typesOf(peer.connection(0).frames), QStringList({"start", "audio"}));
    EXPECT_EQ(typesOf(peer.connection(1).frames), QStringList({"start", "audio", "end"}));
}

TEST_F(ProxyWebSocketASRTest, AnOwnerThatCancelsAndRestartsFromItsCallbackIsSafe) {
    peer.onText("start", {errorFrame("concurrency_limit", "busy"), finalText("after")});
    bool restarted = false;
    ASRExchangeId second = 0;
    // On the first error, the callback cancels and starts again from inside event delivery.
    onEvent = [&](const ASREvent& event) {
        if (errorOf(event) != nullptr && !restarted) {
            restarted = true;
            client->cancel();
            peer.onText("start", {kDone});
            second = client->start({}, {});
        }
    };
    const ASRExchangeId first = client->start({}, {});
    ASSERT_TRUE(waitForEvents(2));
    settle();
    // Exactly two events arrive: the first exchange's error and the second's done. The late final
    // of the first exchange is never reported.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].exchange, first);
    EXPECT_NE(errorOf(events[0]), nullptr);
    EXPECT_EQ(events[1], (ASREvent{second, ASREvent::Done{}}));
}

TEST_F(ProxyWebSocketASRTest, AStalledServiceNeverHoldsUpTheAudioThread) {
    // Small socket buffers make the stalled peer push back quickly, so the client's queue has to
    // absorb the rest of the audio.
    peer.shrinkReceiveBuffers();
    client->start({}, {});
    ASSERT_TRUE(waitForFrames(0, 1));
    peer.stall();

    // Ten seconds of 16 kHz audio in 80 ms chunks, with voiced markers, from another thread.
    constexpr int kChunks = 125;
    std::atomic<bool> producerDone = false;
    QElapsedTimer timer;
    timer.start();
    // The producer runs on its own thread, as capture would. If sendAudio blocked on the socket,
    // join would not return while the peer stalls, because resume only comes after it.
    std::thread audioThread([&] {
        for (int i = 0; i < kChunks; ++i) {
            client->sendAudio(chunk(i, 2560));
            // A voiced marker follows every tenth chunk (i = 9, 19, …), which gives 12 markers for
            // 125 chunks.
            if (i % 10 == 9) {
                client->sendVoiced();
            }
        }
        producerDone = true;
    });
    audioThread.join();
    const qint64 enqueueMs = timer.elapsed();
    EXPECT_TRUE(producerDone);
    test::spin(200ms);  // the client pushes what the connection takes meanwhile
    EXPECT_EQ(peer.connection(0).frames.size(), 1);  // the peer has read nothing
    peer.resume();

    client->finish();
    // start + 125 chunks + 12 voiced + end = 139 frames.
    const int expectedFrames = 1 + kChunks + kChunks / 10 + 1;
    ASSERT_TRUE(waitForFrames(0, expectedFrames));
    const QList<PeerFrame> frames = peer.connection(0).frames;
    ASSERT_EQ(frames.size(), expectedFrames);
    int next = 0;
    // Skips start and end. Audio sequences count up from 0, and each voiced frame comes when the
    // chunk count is a multiple of ten.
    for (int i = 1; i < frames.size() - 1; ++i) {
        if (frames[i].binary) {
            EXPECT_EQ(sequenceOf(frames[i].data), next);
            EXPECT_EQ(frames[i].data, chunk(next, 2560));
            ++next;
        } else {
            EXPECT_EQ(frames[i].type(), "voiced");
            EXPECT_EQ(next % 10, 0) << "a voiced marker follows the chunk that set it off";
        }
    }
    EXPECT_EQ(next, kChunks);
    EXPECT_EQ(frames.back().type(), "end");
    // The enqueue time goes into the test report and is not held to any bound.
    RecordProperty("enqueue_ms_for_ten_seconds", static_cast<int>(enqueueMs));
}

}  // namespace
